/*
 * Converts a copy of the premultiplied pixels to straight alpha and hands it to libpng's
 * simplified write API.
 */
#include "PngFile.h"

#include <cstring>

#include <png.h>

bool WritePng(const std::string& path, const std::vector<uint8_t>& bgra, int width, int height) {
  // PNG keeps straight alpha: undo the premultiplication.
  std::vector<uint8_t> straight(bgra);
  for (size_t i = 0; i + 3 < straight.size(); i += 4) {
    unsigned alpha = straight[i + 3];
    // Zero would divide by zero below, and at 255 both forms are equal.
    if (alpha == 0 || alpha == 255) continue;
    for (size_t c = 0; c < 3; ++c) {
      // Adding alpha / 2 rounds to nearest: 64 at alpha 128 gives 16384 / 128 = 128. A colour
      // above its alpha would exceed 255 and is clamped.
      unsigned value = (straight[i + c] * 255 + alpha / 2) / alpha;
      straight[i + c] = static_cast<uint8_t>(value > 255 ? 255 : value);
    }
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_BGRA;
  return png_image_write_to_file(&image, path.c_str(), 0, straight.data(), 0, nullptr) != 0;
}
