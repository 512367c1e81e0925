// A page of known colour blocks gives those BGRA values at known points.
#include "support/WebE2ETest.h"

namespace e2e {
namespace {

// A printf format whose one %s takes the page background, so a literal percent sign added here
// must be doubled. The tests sample block middles: (20,20), (70,20) and (120,20) in the top row
// and (20,70) below, while (200,120) touches only background.
const char kBlocks[] =
    "<html><body style='margin:0;background:%s;overflow:hidden'>"
    "<div style='position:absolute;left:0;top:0;width:40px;height:40px;background:#ff0000'></div>"
    "<div style='position:absolute;left:50px;top:0;width:40px;height:40px;background:#00ff00'></div>"
    "<div style='position:absolute;left:100px;top:0;width:40px;height:40px;background:#0000ff'></div>"
    "<div style='position:absolute;left:0;top:50px;width:40px;height:40px;background:rgba(0,0,255,0.5)'></div>"
    // Last in the document: once it shows, everything before it does.
    "<div style='position:absolute;left:220px;top:140px;width:10px;height:10px;background:#000000'></div>"
    "</body></html>";

// The marker block's point and colour.
constexpr int kMarkerX = 225;
constexpr int kMarkerY = 145;
// Opaque black in BGRA order. Its alpha of 255 tells it from a clear background, which is {0, 0,
// 0, 0}.
const std::vector<int> kMarker = {0, 0, 0, 255};

std::string Blocks(const char* background) {
  // The 32 spare bytes hold the longest background used, the 11 characters of "transparent".
  // snprintf would cut a longer one short rather than overrun the buffer.
  char page[sizeof kBlocks + 32];
  std::snprintf(page, sizeof page, kBlocks, background);
  return page;
}

class PixelsE2ETest : public WebE2ETest {
 protected:
  void SetUp() override {
    server_.Page("/blocks", Blocks("#ffffff"));
    server_.Page("/clear", Blocks("transparent"));
    StartWeb();
  }
};

TEST_F(PixelsE2ETest, OpaquePageGivesItsColoursAtKnownPoints) {
  RecordingViewListener& listener = NewListener();
  ASSERT_GE(OpenView("/blocks", listener), 1);
  ASSERT_TRUE(listener.WaitForPixel(kMarkerX, kMarkerY, kMarker));
  EXPECT_EQ(listener.monitor.Read([&] { return listener.lastPaint.At(20, 20); }), (std::vector<int>{0, 0, 255, 255}));
  // One copy of the whole paint, so the checks below all look at the same frame.
  Pixels paint = listener.monitor.Read([&] { return listener.lastPaint; });
  EXPECT_EQ(paint.width, kWidth);
  EXPECT_EQ(paint.height, kHeight);
  // Four bytes a pixel and no padding between rows.
  EXPECT_EQ(paint.bgra.size(), static_cast<size_t>(kWidth) * kHeight * 4);
  EXPECT_EQ(paint.At(70, 20), (std::vector<int>{0, 255, 0, 255}));
  EXPECT_EQ(paint.At(120, 20), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(paint.At(200, 120), (std::vector<int>{255, 255, 255, 255}));
  // Half blue over white.
  std::vector<int> blend = paint.At(20, 70);
  // Stops the test before the indexes below could read past a shorter vector.
  ASSERT_EQ(blend.size(), 4u);
  EXPECT_EQ(blend[0], 255);
  // Each channel is 0.5 * source + 0.5 * white. Blue stays at 255, while green and red come to
  // 127.5, so the tolerance takes either rounding.
  EXPECT_NEAR(blend[1], 127, 2);
  EXPECT_NEAR(blend[2], 127, 2);
  EXPECT_EQ(blend[3], 255);
  EXPECT_FALSE(listener.calledOnHostThread);
}

TEST_F(PixelsE2ETest, TransparentPageLeavesItsBackgroundClear) {
  RecordingViewListener& listener = NewListener();
  ASSERT_GE(OpenView("/clear", listener, true), 1);
  ASSERT_TRUE(listener.WaitForPixel(kMarkerX, kMarkerY, kMarker));
  EXPECT_EQ(listener.monitor.Read([&] { return listener.lastPaint.At(20, 20); }), (std::vector<int>{0, 0, 255, 255}));
  Pixels paint = listener.monitor.Read([&] { return listener.lastPaint; });
  EXPECT_EQ(paint.At(120, 20), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(paint.At(200, 120), (std::vector<int>{0, 0, 0, 0}));
  // Half blue over nothing, premultiplied as the engine paints.
  std::vector<int> half = paint.At(20, 70);
  ASSERT_EQ(half.size(), 4u);
  // Premultiplied blue is 255 * 0.5 = 127.5, about the same as alpha. Without premultiplying it
  // would be 255.
  EXPECT_NEAR(half[0], 128, 2) << half[3];
  EXPECT_EQ(half[1], 0);
  EXPECT_EQ(half[2], 0);
  EXPECT_NEAR(half[3], 128, 2);
}

TEST_F(PixelsE2ETest, TwoViewsPaintTheirOwnPagesSideBySide) {
  RecordingViewListener& opaque = NewListener();
  RecordingViewListener& clear = NewListener();
  // Both views are open before either is waited for. The background point (200,120) tells their
  // pages apart, while (70,20) is green in both.
  ASSERT_GE(OpenView("/blocks", opaque), 1);
  ASSERT_GE(OpenView("/clear", clear, true), 1);
  ASSERT_TRUE(opaque.WaitForPixel(kMarkerX, kMarkerY, kMarker));
  ASSERT_TRUE(clear.WaitForPixel(kMarkerX, kMarkerY, kMarker));
  EXPECT_EQ(opaque.monitor.Read([&] { return opaque.lastPaint.At(70, 20); }), (std::vector<int>{0, 255, 0, 255}));
  EXPECT_EQ(clear.monitor.Read([&] { return clear.lastPaint.At(70, 20); }), (std::vector<int>{0, 255, 0, 255}));
  EXPECT_EQ(opaque.monitor.Read([&] { return opaque.lastPaint.At(200, 120); }), (std::vector<int>{255, 255, 255, 255}));
  EXPECT_EQ(clear.monitor.Read([&] { return clear.lastPaint.At(200, 120); }), (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace e2e
