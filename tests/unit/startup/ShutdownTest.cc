#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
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
    SetBlankPageEnds(false);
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

// --- Closing views that do not finish at once -------------------------------------

struct BoundCase {
  const char* name;
  std::vector<bool> neverCloses;  // the closing list, in order: whether each view's close never ends
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class ShutdownWaitsForTheBound : public ShutdownTest, public ::testing::WithParamInterface<BoundCase> {};

// The bound belongs to the protocol: every closing view is looked at, so one
// that never closes holds Shutdown wherever it stands on the list, and
// Shutdown goes on after a little more than 5 s as if it were closed,
// leaving the list as it was.
TEST_P(ShutdownWaitsForTheBound, ForAViewThatNeverClosesWhereverItStands) {
  const BoundCase& c = GetParam();
  for (size_t i = 0; i < c.neverCloses.size(); ++i) {
    const int id = OpenView("http://view" + std::to_string(i) + ".test/", listeners_[i]);
    SetBlankPageEnds(!c.neverCloses[i]);
    web_->CloseView(id);
    Settle();
  }
  const std::vector<std::shared_ptr<web::View>> closing = Impl().GetClosingViews();
  ASSERT_EQ(closing.size(), c.neverCloses.size());
  for (size_t i = 0; i < closing.size(); ++i) {
    ASSERT_EQ(closing[i]->GetState(), c.neverCloses[i] ? web::Closing : web::Closed) << i;
  }

  const auto elapsed = TimedShutdown();
  EXPECT_GE(elapsed, kClosingWait);
  EXPECT_LT(elapsed, kClosingWait + 20s);  // generous: only a stuck wait passes it

  EXPECT_EQ(Impl().GetClosingViews(), closing);
  for (size_t i = 0; i < closing.size(); ++i) {
    EXPECT_EQ(closing[i]->GetState(), c.neverCloses[i] ? web::Closing : web::Closed) << i;
  }
  web_->PurgeClosedViews();
  const size_t stuck = std::count(c.neverCloses.begin(), c.neverCloses.end(), true);
  EXPECT_EQ(Impl().GetClosingViews().size(), stuck);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ShutdownWaitsForTheBound,
    ::testing::Values(BoundCase{"OnlyView", {true}},
                      BoundCase{"AfterAClosedView", {false, true}},
                      BoundCase{"BeforeAClosedView", {true, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// A closing view whose close ends while Shutdown waits ends the wait with
// it. An open view at Shutdown asks for its blank page on the host's thread
// just before the wait starts, which tells the test when to end the close.
TEST_F(ShutdownTest, ViewThatFinishesClosingDuringTheWaitEndsItThen) {
  const int closingId = OpenView("http://closing.test/", listeners_[0]);
  SetBlankPageEnds(false);
  web_->CloseView(closingId);
  Settle();
  const std::shared_ptr<web::View> closing = Impl().GetClosingViews().at(0);
  ASSERT_TRUE(closing->IsClosing());
  const int closingBrowser = closing->GetBrowserId();
  OpenView("http://open.test/", listeners_[1]);
  Settle();
  const int openBrowser = Impl().GetOpenViews().at(0)->GetBrowserId();
  scripted::ClearEvents();

  std::thread finisher([&] {
    const auto deadline = Clock::now() + kEngineTimeout;
    while (Clock::now() < deadline) {
      const auto loads = scripted::EventsOf(scripted::EventKind::LoadURL);
      if (std::any_of(loads.begin(), loads.end(),
                      [&](const scripted::Event& load) { return load.browserId == openBrowser; })) {
        break;
      }
      std::this_thread::yield();
    }
    scripted::EndLoad(closingBrowser, 0, 200);
  });
  const auto elapsed = TimedShutdown();
  finisher.join();

  EXPECT_LT(elapsed, kClosingWait);
  EXPECT_TRUE(closing->IsClosed());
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
