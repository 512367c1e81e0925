#include "PngFrame.h"

#include <libyuv/convert_argb.h>
#include <spng.h>

#include <memory>

namespace chromium {

namespace {

// Far larger than any view; a header that claims more is refused before
// any memory is taken for its pixels.
constexpr uint32_t kMaxSide = 8192;

struct ContextFree {
  void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextFree>;

// The Adler-32 of the inflated rows goes unchecked: the CRC-32 of every
// chunk already covers the compressed bytes, and summing the 2.6 MiB that
// a 1280x720 frame inflates to costs more than inflating it.
Context OpenContext(std::string_view png) {
  Context context(spng_ctx_new(SPNG_CTX_IGNORE_ADLER32));
  if (!context || spng_set_image_limits(context.get(), kMaxSide, kMaxSide) != 0 ||
      spng_set_png_buffer(context.get(), png.data(), png.size()) != 0) {
    return nullptr;
  }
  return context;
}

// What the browser sends: 8-bit RGB, no transparent colour, not interlaced.
bool IsPlainRgb(spng_ctx* context, const spng_ihdr& header) {
  spng_trns transparency{};
  return header.color_type == SPNG_COLOR_TYPE_TRUECOLOR && header.bit_depth == 8 &&
         header.interlace_method == SPNG_INTERLACE_NONE &&
         spng_get_trns(context, &transparency) == SPNG_ECHUNKAVAIL;
}

// Row by row, each widened into its row of the output while it is still
// in the cache.
bool DecodeRgbRows(spng_ctx* context, Bitmap& out) {
  if (spng_decode_image(context, nullptr, 0, SPNG_FMT_RGB8, SPNG_DECODE_PROGRESSIVE) != 0) return false;
  std::vector<uint8_t> row(static_cast<size_t>(out.width) * 3);
  const size_t stride = static_cast<size_t>(out.width) * 4;
  for (int y = 0; y < out.height; ++y) {
    // The last row comes with the end of the image.
    const int status = spng_decode_row(context, row.data(), row.size());
    if (status != 0 && !(status == SPNG_EOI && y == out.height - 1)) return false;
    // R, G, B bytes in; B, G, R, A bytes out.
    libyuv::RAWToARGB(row.data(), 0, out.pixels.data() + y * stride, 0, out.width, 1);
  }
  return true;
}

// Anything else: the library widens it to R, G, B, A bytes (a transparent
// colour made transparent), then red and blue change places.
bool DecodeAnyImage(spng_ctx* context, Bitmap& out) {
  if (spng_decode_image(context, out.pixels.data(), out.pixels.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0) {
    return false;
  }
  const int stride = out.width * 4;
  libyuv::ABGRToARGB(out.pixels.data(), stride, out.pixels.data(), stride, out.width, out.height);
  return true;
}

}  // namespace

bool DecodePng(std::string_view png, Bitmap& out) {
  Context context = OpenContext(png);
  spng_ihdr header{};
  if (!context || spng_get_ihdr(context.get(), &header) != 0) return false;
  out.width = static_cast<int>(header.width);
  out.height = static_cast<int>(header.height);
  out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
  // The browser encodes its frames from its own premultiplied pixels, so
  // the colours come out premultiplied already, as the engine paints them.
  return IsPlainRgb(context.get(), header) ? DecodeRgbRows(context.get(), out) : DecodeAnyImage(context.get(), out);
}

}  // namespace chromium
