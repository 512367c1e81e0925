// The decoding of screencast frames: every kind of PNG to exact B, G, R, A
// pixels, damaged frames refused, and the storage of one frame reused by
// the next.
#include <spng.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PngFrame.h"

namespace chromium {
namespace {

// The encoder's input. Samples are packed rows with no padding or filter bytes, since Encode hands
// them over in the PNG's own format. A null palette or transparency means that Encode sets no such
// chunk.
struct Picture {
  spng_ihdr header{};
  std::vector<uint8_t> samples;  // rows of the PNG's own layout
  std::unique_ptr<spng_plte> palette;
  std::unique_ptr<spng_trns> transparency;
};

// Lets a unique_ptr own the context, so both ways out of Encode free it.
struct ContextFree {
  void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

// An empty string when the encoder refuses the picture.
std::string Encode(Picture& picture) {
  std::unique_ptr<spng_ctx, ContextFree> context(spng_ctx_new(SPNG_CTX_ENCODER));
  // Without this the encoder has no buffer of its own for spng_get_png_buffer to return.
  spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_set_ihdr(context.get(), &picture.header);
  if (picture.palette) spng_set_plte(context.get(), picture.palette.get());
  if (picture.transparency) spng_set_trns(context.get(), picture.transparency.get());
  // The sample count must match what the header's size, depth and colour type call for, or the
  // encoder refuses. Finalizing also writes the closing chunk.
  if (spng_encode_image(context.get(), picture.samples.data(), picture.samples.size(), SPNG_FMT_PNG,
                        SPNG_ENCODE_FINALIZE) != 0) {
    return {};
  }
  size_t size = 0;
  int error = 0;
  // The buffer now belongs to the caller, so it is copied into the string and then freed with
  // free; the context does not release it.
  void* bytes = spng_get_png_buffer(context.get(), &size, &error);
  std::string png(static_cast<const char*>(bytes), bytes ? size : 0);
  free(bytes);
  return png;
}

// Samples that differ from pixel to pixel and channel to channel, so that
// every filter of the encoder has something to do.
Picture MakePicture(uint32_t width, uint32_t height, uint8_t colourType, int channels) {
  Picture picture;
  // Always 8 bits a sample, and `channels` has to agree with `colourType`: 3 for RGB, 4 with
  // alpha, 1 for grey or palette indices.
  picture.header = {width, height, 8, colourType, 0, 0, SPNG_INTERLACE_NONE};
  picture.samples.resize(static_cast<size_t>(width) * height * channels);
  for (size_t i = 0; i < picture.samples.size(); ++i) {
    const size_t pixel = i / channels;
    // Sums wrap at 256. In a picture 9 wide with 3 channels, i = 4 is the green of pixel 1: 37 + 0
    // + 53 = 90.
    picture.samples[i] = static_cast<uint8_t>((pixel % width) * 37 + (pixel / width) * 91 + (i % channels) * 53);
  }
  return picture;
}

// The expected pixels for RGB and RGBA pictures only; grey and palette tests build their own, as
// one sample there is a whole pixel.
std::vector<uint8_t> BgraOf(const Picture& picture) {
  const int channels = picture.header.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA ? 4 : 3;
  std::vector<uint8_t> bgra;
  for (size_t i = 0; i < picture.samples.size(); i += channels) {
    const uint8_t* rgb = &picture.samples[i];
    bgra.insert(bgra.end(), {rgb[2], rgb[1], rgb[0], channels == 4 ? rgb[3] : uint8_t{255}});
  }
  return bgra;
}

// A failed decode is recorded without ending the test, as a function that returns a value cannot
// use ASSERT.
Bitmap Decoded(const std::string& png) {
  Bitmap bitmap;
  EXPECT_TRUE(DecodePng(png, bitmap));
  return bitmap;
}

TEST(PngFrameTest, RgbFramesBecomeOpaqueBgra) {
  // Wider than the conversion's widest step, and no multiple of it.
  Picture picture = MakePicture(301, 7, SPNG_COLOR_TYPE_TRUECOLOR, 3);
  const Bitmap bitmap = Decoded(Encode(picture));
  EXPECT_EQ(bitmap.width, 301);
  EXPECT_EQ(bitmap.height, 7);
  EXPECT_EQ(bitmap.pixels, BgraOf(picture));
}

TEST(PngFrameTest, InterlacedFramesGiveTheSamePixels) {
  Picture picture = MakePicture(45, 13, SPNG_COLOR_TYPE_TRUECOLOR, 3);
  // Only the header changes: the samples stay in plain row order and the encoder splits them into
  // passes, so BgraOf still holds.
  picture.header.interlace_method = SPNG_INTERLACE_ADAM7;
  EXPECT_EQ(Decoded(Encode(picture)).pixels, BgraOf(picture));
}

TEST(PngFrameTest, AlphaIsKeptAsItCame) {
  Picture picture = MakePicture(67, 5, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 4);
  EXPECT_EQ(Decoded(Encode(picture)).pixels, BgraOf(picture));
}

TEST(PngFrameTest, GreyFramesBecomeGreyBgra) {
  Picture picture = MakePicture(19, 3, SPNG_COLOR_TYPE_GRAYSCALE, 1);
  std::vector<uint8_t> expected;
  for (uint8_t grey : picture.samples) expected.insert(expected.end(), {grey, grey, grey, 255});
  EXPECT_EQ(Decoded(Encode(picture)).pixels, expected);
}

TEST(PngFrameTest, PaletteFramesTakeTheirColoursAndAlphaFromThePalette) {
  Picture picture = MakePicture(23, 4, SPNG_COLOR_TYPE_INDEXED, 1);
  picture.palette = std::make_unique<spng_plte>();
  picture.transparency = std::make_unique<spng_trns>();
  // Samples are indices here and can take any byte value, so both tables are filled to 256
  // entries.
  picture.palette->n_entries = 256;
  picture.transparency->n_type3_entries = 256;
  for (int i = 0; i < 256; ++i) {
    // Index 100 gets red 100, green 155 and blue 700 mod 256 = 188, with alpha 300 mod 256 = 44,
    // so its pixel is expected as 188, 155, 100, 44.
    picture.palette->entries[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                                   static_cast<uint8_t>(i * 7), 0};
    picture.transparency->type3_alpha[i] = static_cast<uint8_t>(i * 3);
  }
  std::vector<uint8_t> expected;
  for (uint8_t index : picture.samples) {
    const spng_plte_entry& entry = picture.palette->entries[index];
    expected.insert(expected.end(), {entry.blue, entry.green, entry.red, picture.transparency->type3_alpha[index]});
  }
  EXPECT_EQ(Decoded(Encode(picture)).pixels, expected);
}

TEST(PngFrameTest, TheTransparentColourOfAnRgbFrameBecomesTransparent) {
  Picture picture = MakePicture(9, 2, SPNG_COLOR_TYPE_TRUECOLOR, 3);
  picture.transparency = std::make_unique<spng_trns>();
  // Samples 3 to 5 are the second pixel, 37, 90, 143. No other of the 18 pixels has that colour,
  // so exactly one alpha changes.
  picture.transparency->red = picture.samples[3];
  picture.transparency->green = picture.samples[4];
  picture.transparency->blue = picture.samples[5];
  std::vector<uint8_t> expected = BgraOf(picture);
  expected[7] = 0;  // the second pixel's alpha
  EXPECT_EQ(Decoded(Encode(picture)).pixels, expected);
}

TEST(PngFrameTest, DamagedFramesAreRefused) {
  Picture picture = MakePicture(64, 64, SPNG_COLOR_TYPE_TRUECOLOR, 3);
  const std::string png = Encode(picture);
  // An empty string would be refused too, and the searches below would find no chunk.
  ASSERT_FALSE(png.empty());
  Bitmap bitmap;
  EXPECT_FALSE(DecodePng("", bitmap));
  EXPECT_FALSE(DecodePng(png.substr(0, png.size() / 2), bitmap));
  std::string flipped = png;
  flipped[png.find("IDAT") + 20] ^= 0x10;  // inside the compressed rows
  EXPECT_FALSE(DecodePng(flipped, bitmap));
  std::string badHeader = png;
  // PNG stores the width with its highest byte first, so 64 turns into 16777280.
  badHeader[png.find("IHDR") + 4] ^= 0x01;  // the width; the chunk's CRC no longer fits
  EXPECT_FALSE(DecodePng(badHeader, bitmap));
}

TEST(PngFrameTest, FramesLargerThanAnyViewAreRefused) {
  // One row keeps the pixels to 36000 bytes, so it is the width that is out of bounds and not the
  // amount of data.
  Picture picture = MakePicture(9000, 1, SPNG_COLOR_TYPE_TRUECOLOR, 3);
  const std::string png = Encode(picture);
  ASSERT_FALSE(png.empty());
  Bitmap bitmap;
  EXPECT_FALSE(DecodePng(png, bitmap));
  EXPECT_TRUE(bitmap.pixels.empty());
}

TEST(PngFrameTest, ANextFrameOfTheSameSizeReusesTheStorage) {
  Picture first = MakePicture(40, 30, SPNG_COLOR_TYPE_TRUECOLOR, 3);
  Picture second = MakePicture(40, 30, SPNG_COLOR_TYPE_TRUECOLOR, 3);
  // Every sample changes, so pixels left over from the first frame would show in the last
  // comparison.
  for (uint8_t& sample : second.samples) sample ^= 0x5a;
  Bitmap bitmap;
  ASSERT_TRUE(DecodePng(Encode(first), bitmap));
  const uint8_t* storage = bitmap.pixels.data();
  ASSERT_TRUE(DecodePng(Encode(second), bitmap));
  EXPECT_EQ(bitmap.pixels.data(), storage);
  EXPECT_EQ(bitmap.pixels, BgraOf(second));
}

}  // namespace
}  // namespace chromium
