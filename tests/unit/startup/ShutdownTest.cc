#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "RecordingListener.h"
#include "ScriptedWebTest.h"
#include "View.h"

namespace webtest {
namespace {

using Clock = std::chrono::steady_clock;
using Kind = RecordingListener::Kind;

// Shutdown waits for closing views a little more than this, at the most.
constexpr auto kClosingWait = 5s;

// A started interface whose views load pages with known text.
class ShutdownTest : public ScriptedWebTest {
 protected:
  // A view whose page has loaded, so that it has its browser.
  int OpenView(const std::string& url, RecordingListener& listener) {
    scripted::SetPage(url, {{{url, "text of " + url, 200}}});
    const web::ViewDesc desc = MakeDesc(40, 30, url);
    const int id = web_->CreateView(&desc, &listener);
    EXPECT_GE(id, 1);
    EXPECT_TRUE(listener.WaitForCalls(Kind::FrameText, 1));
    return id;
  }

  // The closing protocol's blank page never ends its load, so a view closed
  // through CloseView stays Closing.
  static void BlankPageNeverEnds() {
    scripted::PageScript blank;
    blank.neverEnds = true;
    scripted::SetPage("about:blank", blank);
  }

  Clock::duration TimedShutdown() {
    const auto start = Clock::now();
    Shutdown();
    return Clock::now() - start;
  }

  // Members, so that they outlive the views even when a test stops early.
  RecordingListener listeners_[3];
};

// --- When Shutdown does not wait ---------------------------------------------

struct NoWaitCase {
  const char* name;
  int closedViews;           // closed through CloseView and finished closing
  bool openViewNeverCloses;  // an open view at Shutdown whose close never ends
};

void PrintTo(const NoWaitCase& c, std::ostream* os) { *os << c.name; }

class ShutdownWithoutWait : public ShutdownTest, public ::testing::WithParamInterface<NoWaitCase> {};

// Waiting would take more than 5 s; only the views closed earlier through
// CloseView are waited for, and only while one of them is not closed.
TEST_P(ShutdownWithoutWait, ReturnsWithoutTheClosingWait) {
  const NoWaitCase& c = GetParam();
  for (int i = 0; i < c.closedViews; ++i) {
    web_->CloseView(OpenView("http://closed" + std::to_string(i) + ".test/", listeners_[i]));
  }
  Settle();
  for (const auto& view : Impl().GetClosingViews()) ASSERT_TRUE(view->IsClosed());
  if (c.openViewNeverCloses) {
    OpenView("http://open.test/", listeners_[2]);
    BlankPageNeverEnds();
  }

  EXPECT_LT(TimedShutdown(), kClosingWait);
  EXPECT_TRUE(Impl().GetOpenViews().empty());
  // Closed views stay on their list until PurgeClosedViews.
  EXPECT_EQ(Impl().GetClosingViews().size(), static_cast<size_t>(c.closedViews));
  web_->PurgeClosedViews();
  EXPECT_TRUE(Impl().GetClosingViews().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ShutdownWithoutWait,
                         ::testing::Values(NoWaitCase{"NoViews", 0, false},
                                           NoWaitCase{"EveryClosingViewClosed", 2, false},
                                           NoWaitCase{"OpenViewIsNotWaitedFor", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- A view that never finishes closing ----------------------------------------

// The bound belongs to the protocol: Shutdown goes on after a little more
// than 5 s as if the view were closed, and leaves it on its list.
TEST_F(ShutdownTest, ViewThatNeverClosesHoldsShutdownForTheBoundOnly) {
  const int id = OpenView("http://stuck.test/", listeners_[0]);
  BlankPageNeverEnds();
  web_->CloseView(id);
  Settle();
  ASSERT_EQ(Impl().GetClosingViews().size(), 1u);
  const std::shared_ptr<web::View> view = Impl().GetClosingViews()[0];
  ASSERT_TRUE(view->IsClosing());

  const auto elapsed = TimedShutdown();
  EXPECT_GE(elapsed, kClosingWait);
  EXPECT_LT(elapsed, kClosingWait + 20s);  // generous: only a stuck wait passes it

  ASSERT_EQ(Impl().GetClosingViews().size(), 1u);
  EXPECT_EQ(Impl().GetClosingViews()[0], view);
  EXPECT_EQ(view->GetState(), web::Closing);
  web_->PurgeClosedViews();
  EXPECT_EQ(Impl().GetClosingViews().size(), 1u);
}

// --- Views still open at Shutdown -------------------------------------------------

// Shutdown starts their close, which loads the blank page; its address
// change and paint would reach the listener if the view kept it. The test
// keeps the views alive so that the engine still finds them.
TEST_F(ShutdownTest, OpenViewsLoseTheirListenersAndCanNoLongerBeFound) {
  RecordingListener& first = listeners_[0];
  RecordingListener& second = listeners_[1];
  const int ids[] = {OpenView("http://one.test/", first), OpenView("http://two.test/", second)};
  Settle();
  const std::vector<std::shared_ptr<web::View>> views = Impl().GetOpenViews();
  ASSERT_EQ(views.size(), 2u);
  const size_t firstCalls = first.Calls().size(), secondCalls = second.Calls().size();

  Shutdown();

  EXPECT_EQ(first.Calls().size(), firstCalls);
  EXPECT_EQ(second.Calls().size(), secondCalls);
  std::vector<std::string> blankLoads;
  for (const auto& event : scripted::EventsOf(scripted::EventKind::LoadURL)) {
    if (event.url == "about:blank") blankLoads.push_back(event.url);
  }
  EXPECT_EQ(blankLoads.size(), 2u) << "Shutdown did not start the close of every open view";
  EXPECT_TRUE(Impl().GetOpenViews().empty());
  EXPECT_TRUE(Impl().GetClosingViews().empty());
  for (int id : ids) {
    SCOPED_TRACE(id);
    web::ViewDesc out{};
    EXPECT_FALSE(web_->GetViewInfo(id, &out));
  }
}

}  // namespace
}  // namespace webtest
