#include "PngFrame.h"

#include <cstring>

#include <png.h>

namespace chromium {

bool DecodePng(std::string_view png, Bitmap& out) {
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return false;
  image.format = PNG_FORMAT_BGRA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  // The browser encodes its frames from its own premultiplied pixels, so
  // the colours come out premultiplied already, as the engine paints them.
  return true;
}

}  // namespace chromium
