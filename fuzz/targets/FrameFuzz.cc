// Fuzzes the decoding of screencast frames with what a browser could send
// as a frame's bytes: any PNG, damaged, truncated or of any kind. A frame
// is refused or gives a picture of the size its header claims, never more
// than a view can be.
//
// Input: the frame's bytes, decoded twice into the same storage, as the
// engine decodes one frame after another.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "PngFrame.h"

namespace {

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view png(reinterpret_cast<const char*>(data), size);
  chromium::Bitmap bitmap;
  for (int round = 0; round < 2; ++round) {
    if (!chromium::DecodePng(png, bitmap)) continue;
    Check(bitmap.width > 0 && bitmap.height > 0, "a decoded frame has pixels");
    Check(bitmap.width <= 8192 && bitmap.height <= 8192, "no frame is larger than a view can be");
    Check(bitmap.pixels.size() == static_cast<size_t>(bitmap.width) * bitmap.height * 4, "4 bytes a pixel");
  }
  return 0;
}
