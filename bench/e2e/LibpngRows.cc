#include "LibpngRows.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace bench {

namespace {

struct Source {
  std::string_view bytes;
  size_t offset = 0;
};

void ReadFromSource(png_structp png, png_bytep data, size_t length) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  if (source->bytes.size() - source->offset < length) png_error(png, "truncated");
  std::memcpy(data, source->bytes.data() + source->offset, length);
  source->offset += length;
}

// Every transform that turns what a PNG may hold into 8-bit B, G, R, A.
// The Adler-32 goes unchecked, as in the engine's decoder.
void AskForBgra(png_structp png, png_infop info) {
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
}

// libpng reports errors by a long jump back here; nothing on the way needs
// destroying.
bool ReadRows(png_structp png, png_infop info, Source& source, std::vector<uint8_t>& pixels) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &source, ReadFromSource);
  AskForBgra(png, info);
  const size_t stride = static_cast<size_t>(png_get_image_width(png, info)) * 4;
  const png_uint_32 height = png_get_image_height(png, info);
  // The browser's frames are never interlaced; this reads no other kind.
  if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE || png_get_rowbytes(png, info) != stride) return false;
  pixels.resize(stride * height);
  for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, pixels.data() + y * stride, nullptr);
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

bool DecodeWithLibpngRows(std::string_view png, std::vector<uint8_t>& pixels) {
  png_structp reader = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = reader ? png_create_info_struct(reader) : nullptr;
  Source source{png};
  const bool ok = info && ReadRows(reader, info, source, pixels);
  png_destroy_read_struct(&reader, &info, nullptr);
  return ok;
}

}  // namespace bench
