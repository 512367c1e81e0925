// The first paint of every new view shows its page, never a blank one that
// the page replaces: opaque views their page's colour, transparent views
// their page's pixels over a clear background.
#include <iterator>
#include <string>
#include <vector>

#include "support/WebE2ETest.h"

namespace e2e {
namespace {

// A blank first paint is likeliest for a view opened on its own, and shows
// under load too: single views, then many at once.
struct Round {
  int viewsPerKind;
  int times;
};
constexpr Round kRounds[] = {{1, 60}, {12, 3}};

struct Point {
  int x;
  int y;
  std::vector<int> bgra;
};

struct ViewKind {
  const char* name;
  const char* path;
  bool transparent;
  // What the page shows; a blank page shows white, or nothing at all in a
  // transparent view, at every one of them.
  std::vector<Point> page;
};

const ViewKind kKinds[] = {
    {"opaque", "/opaque", false, {{20, 20, {200, 110, 20, 255}}, {200, 140, {200, 110, 20, 255}}}},
    {"transparent", "/clear", true, {{20, 20, {90, 40, 200, 255}}, {200, 140, {0, 0, 0, 0}}}},
};

class FirstPaintE2ETest : public WebE2ETest {
 protected:
  void SetUp() override {
    server_.Page("/opaque", "<html><body style='margin:0;background:rgb(20,110,200)'></body></html>");
    server_.Page("/clear",
                 "<html><body style='margin:0;background:transparent'>"
                 "<div style='position:absolute;left:0;top:0;width:120px;height:160px;background:rgb(200,40,90)'>"
                 "</div></body></html>");
    StartWeb();
  }

  // Opens `viewsPerKind` views of every kind at once and waits for their
  // first paints; the number of views whose first paint was not their page.
  int OpenAndLookAtFirstPaints(int viewsPerKind) {
    std::vector<std::pair<const ViewKind*, RecordingViewListener*>> opened;
    std::vector<int> ids;
    for (int i = 0; i < viewsPerKind; ++i) {
      for (const ViewKind& kind : kKinds) {
        RecordingViewListener& listener = NewListener();
        ids.push_back(OpenView(kind.path, listener, kind.transparent));
        EXPECT_GE(ids.back(), 1);
        opened.push_back({&kind, &listener});
      }
    }
    int blank = 0;
    for (auto& [kind, listener] : opened) {
      EXPECT_TRUE(listener->monitor.WaitUntil([&] { return listener->paints > 0; })) << kind->name;
      Pixels first = listener->monitor.Read([&] { return listener->firstPaint; });
      bool page = true;
      for (const Point& point : kind->page) page = page && first.At(point.x, point.y) == point.bgra;
      blank += !page;
      EXPECT_TRUE(page) << kind->name << " view: first paint at (20, 20) " << testing::PrintToString(first.At(20, 20))
                        << ", at (200, 140) " << testing::PrintToString(first.At(200, 140));
    }
    for (int id : ids) web_->CloseView(id);
    return blank;
  }
};

TEST_F(FirstPaintE2ETest, EveryNewViewFirstPaintsItsPage) {
  int blank = 0, views = 0;
  for (const Round& round : kRounds) {
    for (int i = 0; i < round.times; ++i) {
      blank += OpenAndLookAtFirstPaints(round.viewsPerKind);
      views += round.viewsPerKind * static_cast<int>(std::size(kKinds));
    }
  }
  EXPECT_EQ(blank, 0) << "of " << views << " views first painted something else than their page";
}

}  // namespace
}  // namespace e2e
