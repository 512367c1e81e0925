// Once CloseView has returned, no listener call of the closed
// view is running or will start; and a listener call that closes its own
// view does not wait for itself.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "Gate.h"
#include "RecordingListener.h"
#include "ScriptedWebTest.h"
#include "View.h"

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

class CloseWaitsTest : public CloseGuaranteeTest, public testing::WithParamInterface<CallCase> {};

// The listener is held inside a call on an engine thread while another
// host thread closes the view; the close may return only after the call.
TEST_P(CloseWaitsTest, ReturnsOnlyAfterTheCallUnderWay) {
  const CallCase& c = GetParam();
  RecordingListener& listener = Listener();
  const int id = OpenView(listener);

  Gate entered, release, closeReturned;
  std::atomic<bool> armed{true}, callFinished{false};
  listener.SetDuringCall([&](const RecordingListener::Call& call) {
    if (call.kind != c.kind || !armed.exchange(false)) return;
    entered.Open();
    release.WaitOpen();
    callFinished = true;
  });
  c.trigger(browserId_);
  ASSERT_TRUE(entered.WaitOpen()) << "the call never came";

  bool finishedWhenCloseReturned = false;
  size_t callsWhenCloseReturned = 0;
  std::thread host([&] {
    web_->CloseView(id);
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

  // The engine goes on with the close; the host hears nothing more.
  Settle();
  EXPECT_EQ(listener.Calls().size(), callsWhenCloseReturned);
}

INSTANTIATE_TEST_SUITE_P(Calls, CloseWaitsTest, testing::ValuesIn(kCalls),
                         [](const testing::TestParamInfo<CallCase>& info) {
                           return std::string(info.param.name);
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

}  // namespace
}  // namespace webtest
