// The cursor follows the CSS cursor under the pointer, one handle per kind.
#include "support/WebE2ETest.h"

namespace e2e {
namespace {

class CursorE2ETest : public WebE2ETest {
 protected:
  void SetUp() override {
    server_.Page("/cursor", "<html><body style='margin:0'>"
                            "<div style='width:100px;height:100px;cursor:pointer;background:#eee'></div>"
                            "</body></html>");
    StartWeb();
  }
};

TEST_F(CursorE2ETest, PointerElementChangesTheCursorAndEachKindKeepsItsHandle) {
  RecordingViewListener& listener = NewListener();
  int id = OpenView("/cursor", listener);
  ASSERT_GE(id, 1);
  ASSERT_TRUE(listener.monitor.WaitUntil([&] { return !listener.texts.empty(); }));
  MoveTo(id, 50, 50);
  ASSERT_TRUE(listener.monitor.WaitUntil([&] { return listener.cursors.size() == 1; }));
  MoveTo(id, 200, 140);
  ASSERT_TRUE(listener.monitor.WaitUntil([&] { return listener.cursors.size() == 2; }));
  MoveTo(id, 60, 60);
  ASSERT_TRUE(listener.monitor.WaitUntil([&] { return listener.cursors.size() == 3; }));
  std::vector<HCURSOR> cursors = listener.monitor.Read([&] { return listener.cursors; });
  EXPECT_NE(cursors[0], nullptr);
  EXPECT_NE(cursors[0], cursors[1]);
  EXPECT_EQ(cursors[0], cursors[2]);
  // Moving within the same element is no change.
  MoveTo(id, 70, 70);
  MoveTo(id, 200, 150);
  ASSERT_TRUE(listener.monitor.WaitUntil([&] { return listener.cursors.size() == 4; }));
  EXPECT_EQ(listener.monitor.Read([&] { return listener.cursors[3]; }), cursors[1]);
}

}  // namespace
}  // namespace e2e
