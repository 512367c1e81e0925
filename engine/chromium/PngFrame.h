// Decoding of the browser's screencast frames into the engine's paint
// format.
#ifndef WEB_ENGINE_CHROMIUM_PNGFRAME_H_
#define WEB_ENGINE_CHROMIUM_PNGFRAME_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace chromium {

struct Bitmap {
  int width = 0;
  int height = 0;
  // width x height pixels, 4 bytes each in B, G, R, A order, rows from the
  // top, colours premultiplied by alpha as the engine paints them.
  std::vector<uint8_t> pixels;
};

// One frame after another decodes into the same storage, so that a frame
// of the size of the last one takes no new storage for its pixels.
struct FrameBuffers {
  std::string png;
  Bitmap bitmap;
};

// Any thread. Reuses the storage of `out`. False when `png` is not a PNG
// image or is damaged; `out` then holds no meaningful picture.
bool DecodePng(std::string_view png, Bitmap& out);

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_PNGFRAME_H_
