// Decoding of the browser's screencast frames into the engine's paint
// format.
#ifndef WEB_ENGINE_CHROMIUM_PNGFRAME_H_
#define WEB_ENGINE_CHROMIUM_PNGFRAME_H_

#include <cstdint>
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

// False when `png` is not a PNG image.
bool DecodePng(std::string_view png, Bitmap& out);

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_PNGFRAME_H_
