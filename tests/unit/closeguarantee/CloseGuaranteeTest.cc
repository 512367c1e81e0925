// Once CloseView or Shutdown has returned, no listener call of the views it
// closed is running or will start; a listener call that closes its own view
// does not wait for itself; and a close that a listener call makes while
// the host is closing the same views runs each view's close once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>

#include "Gate.h"
#include "RecordingListener.h"
#include "ScriptedWebTest.h"
#include "View.h"
#include "WaitFor.h"

namespace webtest {
namespace {

using namespace std::chrono_literals;
using Kind = RecordingListener::Kind;

const char kPage[] = "https://guarantee.test/";

// A listener call and the page event that makes the engine call it.
struct CallCase {
  const char* name;
  Kind kind;
  void (*trigger)(int browserId);
};

const CallCase kCalls[] = {
    {"Paint", Kind::Paint, [](int b) { scripted::Paint(b, PET_VIEW, 16, 16, 0xFF00FF00); }},
    {"CursorChange", Kind::CursorChange, [](int b) { scripted::ChangeCursor(b, CT_HAND); }},
    {"AddressChange", Kind::AddressChange,
     [](int b) { scripted::ChangeAddress(b, 0, std::string(kPage) + "#moved"); }},
    {"FrameText", Kind::FrameText, [](int b) { scripted::EndLoad(b, 0, 200); }},
    {"Popup", Kind::Popup, [](int b) { scripted::RequestPopup(b, "https://popup.test/"); }},
};

class CloseGuaranteeTest : public ScriptedWebTest {
 protected:
  // Opens a view and waits until its page has loaded, so that the calls a
  // test arms for come from its own trigger only.
  int OpenView(RecordingListener& listener) {
    web::ViewDesc desc = MakeDesc(32, 32, kPage);
    const int id = web_->CreateView(&desc, &listener);
    EXPECT_GE(id, 1);
    Settle();
    browserId_ = scripted::CreateBrowserCalls().back().browserId;
    return id;
  }

  int browserId_ = 0;
};

// Names the case in test output instead of its bytes.
void PrintTo(const CallCase& c, std::ostream* out) { *out << c.name; }

// How the host closes the view: alone, or with every other at Shutdown.
struct HostCloseCase {
  const char* name;
  bool shutdown;
};

const HostCloseCase kHostCloses[] = {{"CloseView", false}, {"Shutdown", true}};

void PrintTo(const HostCloseCase& c, std::ostream* out) { *out << c.name; }

class CloseWaitsTest : public CloseGuaranteeTest,
                       public testing::WithParamInterface<std::tuple<CallCase, HostCloseCase>> {};

// The listener is held inside a call on an engine thread while another
// host thread closes the view; the close may return only after the call,
// and Shutdown waits for it before it stops the engine.
TEST_P(CloseWaitsTest, ReturnsOnlyAfterTheCallUnderWay) {
  const auto& [c, how] = GetParam();
  RecordingListener& listener = Listener();
  const int id = OpenView(listener);

  Gate entered, release, closeReturned;
  std::atomic<bool> armed{true}, callFinished{false};
  std::atomic<int> engineShutdownsWhenCallFinished{-1};
  listener.SetDuringCall([&](const RecordingListener::Call& call) {
    if (call.kind != c.kind || !armed.exchange(false)) return;
    entered.Open();
    release.WaitOpen();
    engineShutdownsWhenCallFinished = scripted::ShutdownCalls();
    callFinished = true;
  });
  c.trigger(browserId_);
  ASSERT_TRUE(entered.WaitOpen()) << "the call never came";

  bool finishedWhenCloseReturned = false;
  size_t callsWhenCloseReturned = 0;
  std::thread host([&] {
    if (how.shutdown) {
      Shutdown();
    } else {
      web_->CloseView(id);
    }
    finishedWhenCloseReturned = callFinished;
    callsWhenCloseReturned = listener.Calls().size();
    closeReturned.Open();
  });
  // A short bound: long enough for a close that does not wait to return.
  EXPECT_FALSE(closeReturned.WaitOpen(300ms)) << "returned while the call was under way";
  release.Open();
  const bool returned = closeReturned.WaitOpen();
  host.join();
  ASSERT_TRUE(returned);
  EXPECT_TRUE(finishedWhenCloseReturned);
  EXPECT_EQ(engineShutdownsWhenCallFinished, 0) << "the engine was stopped before the call ended";

  // The engine goes on with the close; the host hears nothing more.
  Settle();
  EXPECT_EQ(listener.Calls().size(), callsWhenCloseReturned);
}

INSTANTIATE_TEST_SUITE_P(Calls, CloseWaitsTest,
                         testing::Combine(testing::ValuesIn(kCalls), testing::ValuesIn(kHostCloses)),
                         [](const testing::TestParamInfo<std::tuple<CallCase, HostCloseCase>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

class CloseFromOwnCallTest : public CloseGuaranteeTest, public testing::WithParamInterface<CallCase> {};

// The listener closes its own view from inside a call: CloseView returns
// within the call, and the close then runs its course.
TEST_P(CloseFromOwnCallTest, DoesNotWaitForItself) {
  const CallCase& c = GetParam();
  RecordingListener& listener = Listener();
  const int id = OpenView(listener);

  Gate closedInside;
  std::atomic<bool> armed{true};
  std::atomic<size_t> callsAtClose{0};
  listener.SetDuringCall([&](const RecordingListener::Call& call) {
    if (call.kind != c.kind || !armed.exchange(false)) return;
    web_->CloseView(id);
    callsAtClose = listener.Calls().size();
    closedInside.Open();
  });
  c.trigger(browserId_);
  ASSERT_TRUE(closedInside.WaitOpen()) << "CloseView hung inside the view's own call";

  Settle();
  ASSERT_EQ(Impl().GetClosingViews().size(), 1u);
  EXPECT_TRUE(Impl().GetOpenViews().empty());
  EXPECT_TRUE(Impl().GetClosingViews()[0]->IsClosed());
  EXPECT_EQ(listener.Calls().size(), callsAtClose.load());
  web_->PurgeClosedViews();
  EXPECT_TRUE(Impl().GetClosingViews().empty());
  EXPECT_TRUE(scripted::LiveBrowsers().empty());
}

INSTANTIATE_TEST_SUITE_P(Calls, CloseFromOwnCallTest, testing::ValuesIn(kCalls),
                         [](const testing::TestParamInfo<CallCase>& info) {
                           return std::string(info.param.name);
                         });

// --- A close that overlaps another ---------------------------------------------

// Waits, inside a listener call of `view`, until the host has taken the
// view's listener away: from then on the host is waiting for this call.
bool WaitUntilListenerCleared(web::View& view) {
  const auto deadline = std::chrono::steady_clock::now() + kEngineTimeout;
  while (view.GetListener()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

enum class HostClose { CloseViewOfFirst, Shutdown };
enum class ListenerCloses { First, Second };

struct OverlapCase {
  const char* name;
  HostClose host;             // what the host does while the first view paints
  ListenerCloses closes;      // the view that paint's listener then closes
  std::vector<int> open;      // views left open (0 first, 1 second)
  std::vector<int> closing;   // the closing list, in its order
  std::vector<int> blankLoads;  // per view: how often its close asked for the blank page
};

void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.name; }

const OverlapCase kOverlaps[] = {
    {"CloseViewAndTheListenerClosesTheSameView", HostClose::CloseViewOfFirst, ListenerCloses::First,
     {1}, {0}, {1, 0}},
    {"ShutdownAndTheListenerClosesItsOwnView", HostClose::Shutdown, ListenerCloses::First,
     {}, {}, {1, 1}},
    {"ShutdownAndTheListenerClosesTheOtherView", HostClose::Shutdown, ListenerCloses::Second,
     {}, {1}, {1, 1}},
};

class OverlappingCloseTest : public CloseGuaranteeTest,
                             public testing::WithParamInterface<OverlapCase> {
 protected:
  // A closing view keeps its browser, so that every close that runs asks
  // it for the blank page again.
  void SetUp() override {
    CloseGuaranteeTest::SetUp();
    SetBlankPageEnds(false);
  }
  // How often the view on `browserId` was asked for the blank page.
  static int BlankLoads(int browserId) {
    int loads = 0;
    for (const scripted::Event& event : scripted::EventsOf(scripted::EventKind::LoadURL))
      loads += event.browserId == browserId && event.url == "about:blank";
    return loads;
  }
};

// The host closes the first view (through CloseView or Shutdown) while a
// paint of it runs; once that paint finds its listener gone, the listener
// closes a view itself, which the close guarantee lets it do without
// hanging. Each view's close still runs once, and each list loses only the
// view that was taken off it.
TEST_P(OverlappingCloseTest, RunsEachViewsCloseOnceAndErasesOnlyWhatItFound) {
  const OverlapCase& c = GetParam();
  RecordingListener& firstListener = Listener();
  RecordingListener& secondListener = Listener();
  int ids[2], browsers[2];
  ids[0] = OpenView(firstListener);
  browsers[0] = browserId_;
  ids[1] = OpenView(secondListener);
  browsers[1] = browserId_;
  const std::shared_ptr<web::View> views[] = {Impl().FindView(ids[0]), Impl().FindView(ids[1])};
  scripted::ClearEvents();

  Gate entered, listenerClosed;
  std::atomic<bool> armed{true};
  firstListener.SetDuringCall([&](const RecordingListener::Call& call) {
    if (call.kind != Kind::Paint || !armed.exchange(false)) return;
    entered.Open();
    if (!WaitUntilListenerCleared(*views[0])) return;
    web_->CloseView(ids[c.closes == ListenerCloses::First ? 0 : 1]);
    listenerClosed.Open();
  });
  scripted::Paint(browsers[0], PET_VIEW, 16, 16, 0xFF00FF00);
  ASSERT_TRUE(entered.WaitOpen()) << "the paint never came";

  if (c.host == HostClose::Shutdown) {
    Shutdown();
  } else {
    web_->CloseView(ids[0]);
  }
  ASSERT_TRUE(listenerClosed.IsOpen()) << "the host's close did not wait for the paint";
  Settle();

  const auto idsOf = [&](const std::vector<std::shared_ptr<web::View>>& list) {
    std::vector<int> found;
    for (const auto& view : list) found.push_back(view == views[0] ? 0 : view == views[1] ? 1 : -1);
    return found;
  };
  EXPECT_EQ(idsOf(Impl().GetOpenViews()), c.open);
  EXPECT_EQ(idsOf(Impl().GetClosingViews()), c.closing);
  EXPECT_EQ((std::vector<int>{BlankLoads(browsers[0]), BlankLoads(browsers[1])}), c.blankLoads);
  for (int open : c.open) EXPECT_TRUE(views[open]->GetListener()) << "view " << open << " lost its listener";

  // The closes finish, so that TearDown's Shutdown has nothing to wait for.
  for (int browser : browsers) scripted::EndLoad(browser, 0, 200);
  Settle();
}

INSTANTIATE_TEST_SUITE_P(Closes, OverlappingCloseTest, testing::ValuesIn(kOverlaps),
                         [](const testing::TestParamInfo<OverlapCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace webtest
