#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <functional>
#include <thread>

#include "InputTest.h"

namespace webtest {
namespace {

const web::KeyInput kPress = PressOf(kVkA, kScanA);
const web::MouseInput kClick = {web::Button, 4, 5, 0, 1};
const web::MouseInput kMove = {web::Move, 6, 7, 0, 0};
const web::MouseInput kWheel = {web::Wheel, 0, -120, 0, 0};

class InputRouting : public InputTest {
 protected:
  // Hands every kind of input for `id` to the interface, the records on a
  // page that faults when read.
  void SendUnreadableRecords(int id) {
    ASSERT_TRUE(unreadable_.IsUnreadable());
    web_->SendKeyEvent(id, unreadable_.As<web::KeyInput>());
    web_->SendMouseEvent(id, unreadable_.As<web::MouseInput>());
  }
  void SendEveryKind(int id) {
    web_->SendKeyEvent(id, &kPress);
    web_->SendMouseEvent(id, &kClick);
    web_->SendMouseEvent(id, &kMove);
    web_->SendMouseEvent(id, &kWheel);
  }
  // A view whose browser the engine holds back until ReleaseHeldBrowsers.
  void OpenHeldView(RecordingListener* listener, int* id) {
    scripted::HoldBrowserCreation(true);
    web::ViewDesc desc = MakeDesc(64, 48, "https://held.test/");
    *id = web_->CreateView(&desc, listener);
    ASSERT_GE(*id, 1);
    Settle();
    ASSERT_EQ(BrowserIdOf(*id), 0);
  }

  NoAccessPage unreadable_;
  // The listener of a second view; a member, so that it outlives the view.
  RecordingListener otherListener_;
};

TEST_F(InputRouting, IdsOfNoViewSendNothingAndReadNoRecord) {
  for (int id : {0, -1, id_ + 1, 99, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(id);
    ASSERT_NO_FATAL_FAILURE(SendUnreadableRecords(id));
  }
  EXPECT_EQ(DescribedInputEvents(), std::vector<std::string>{});
}

// The view is still closing and its browser still lives, but input goes
// only to open views.
TEST_F(InputRouting, ClosingViewSendsNothingAndReadsNoRecord) {
  SetBlankPageEnds(false);
  const int browser = BrowserIdOf(id_);
  web_->CloseView(id_);
  Settle();
  ASSERT_EQ(scripted::LiveBrowsers(), std::vector<int>{browser});
  ASSERT_NO_FATAL_FAILURE(SendUnreadableRecords(id_));
  EXPECT_EQ(DescribedInputEvents(), std::vector<std::string>{});
  // Let the view finish closing, so that shutting down does not wait for it.
  scripted::EndLoad(browser, 0, 200);
  Settle();
}

TEST_F(InputRouting, AfterShutdownNothingIsSentAndNoRecordRead) {
  Shutdown();
  scripted::ClearEvents();
  ASSERT_NO_FATAL_FAILURE(SendUnreadableRecords(id_));
  EXPECT_EQ(DescribedInputEvents(), std::vector<std::string>{});
}

// Until the engine has created the view's browser, input is dropped and a
// mouse record is not even read; afterwards the same view takes input.
TEST_F(InputRouting, ViewWithoutBrowserYetSendsNothing) {
  int held = -1;
  ASSERT_NO_FATAL_FAILURE(OpenHeldView(&otherListener_, &held));
  ASSERT_TRUE(unreadable_.IsUnreadable());
  web_->SendMouseEvent(held, unreadable_.As<web::MouseInput>());
  SendEveryKind(held);
  EXPECT_EQ(DescribedInputEvents(), std::vector<std::string>{});

  scripted::ReleaseHeldBrowsers();
  ASSERT_TRUE(otherListener_.WaitForCalls(RecordingListener::Kind::Paint, 1));
  Settle();
  const int browser = BrowserIdOf(held);
  ASSERT_NE(browser, 0);
  web_->SendKeyEvent(held, &kPress);
  const std::vector<scripted::Event> events = InputEvents();
  ASSERT_EQ(events.size(), 2u);
  for (const scripted::Event& event : events) EXPECT_EQ(event.browserId, browser);
}

// Every engine call runs on the thread that calls the interface, nothing is
// posted to an engine thread, and each goes to the addressed view's browser.
TEST_F(InputRouting, EngineCallsGoToTheViewsBrowserOnTheCallersThread) {
  int second = -1;
  ASSERT_NO_FATAL_FAILURE(OpenView(&otherListener_, &second));
  const int firstBrowser = BrowserIdOf(id_), secondBrowser = BrowserIdOf(second);
  ASSERT_NE(firstBrowser, secondBrowser);
  scripted::ClearEvents();

  std::thread::id otherThread;
  std::thread other([&] {
    otherThread = std::this_thread::get_id();
    SendEveryKind(second);
  });
  other.join();
  SendEveryKind(id_);

  const std::vector<scripted::Event> events = InputEvents();
  ASSERT_EQ(events.size(), 12u);  // per view: focus and key, focus and click, move, wheel
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(Describe(events[i]));
    const bool fromOther = i < events.size() / 2;
    EXPECT_EQ(events[i].browserId, fromOther ? secondBrowser : firstBrowser);
    EXPECT_EQ(events[i].thread, fromOther ? otherThread : std::this_thread::get_id());
  }
}

// The engine closes the browser of a view that is still open: from then on
// the view has no browser, and input to it is dropped unread.
TEST_F(InputRouting, ViewWhoseBrowserTheEngineClosedSendsNothing) {
  const int browser = BrowserIdOf(id_);
  scripted::GetBrowser(browser)->GetHost()->CloseBrowser(true);
  Settle();
  ASSERT_EQ(scripted::LiveBrowsers(), std::vector<int>{});
  ASSERT_EQ(BrowserIdOf(id_), 0);
  scripted::ClearEvents();
  ASSERT_TRUE(unreadable_.IsUnreadable());
  web_->SendMouseEvent(id_, unreadable_.As<web::MouseInput>());
  SendEveryKind(id_);
  EXPECT_EQ(DescribedInputEvents(), std::vector<std::string>{});
}

// The engine's UI thread attaches or drops the view's browser while the
// host keeps sending: each call's focus event and key or click event go to
// the same browser, so they always come in whole pairs. The race is run on
// several views, since one call's window is short.
class BrowserChangingDuringInput : public InputRouting {
 protected:
  static constexpr int kRounds = 8;

  // Sends key presses and clicks to `id` until `done` holds.
  void SendUntil(int id, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kEngineTimeout;
    while (!done()) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline);
      web_->SendKeyEvent(id, &kPress);
      web_->SendMouseEvent(id, &kClick);
    }
    Settle();
  }
  static void ExpectWholePairs(int browser) {
    const std::vector<scripted::Event> events = InputEvents();
    ASSERT_FALSE(events.empty());
    ASSERT_EQ(events.size() % 2, 0u);
    for (size_t i = 0; i < events.size(); i += 2) {
      SCOPED_TRACE(i);
      EXPECT_EQ(Describe(events[i]), FocusOn());
      EXPECT_NE(events[i + 1].kind, scripted::EventKind::FocusEvent);
      EXPECT_EQ(events[i].browserId, browser);
      EXPECT_EQ(events[i + 1].browserId, browser);
    }
  }

  RecordingListener listeners_[kRounds];
};

TEST_F(BrowserChangingDuringInput, Arriving) {
  for (RecordingListener& listener : listeners_) {
    scripted::ClearEvents();
    int held = -1;
    ASSERT_NO_FATAL_FAILURE(OpenHeldView(&listener, &held));
    scripted::ReleaseHeldBrowsers();
    ASSERT_NO_FATAL_FAILURE(SendUntil(
        held, [] { return !scripted::EventsOf(scripted::EventKind::MouseClick).empty(); }));
    const int browser = BrowserIdOf(held);
    ASSERT_NE(browser, 0);
    ASSERT_NO_FATAL_FAILURE(ExpectWholePairs(browser));
  }
}

TEST_F(BrowserChangingDuringInput, Leaving) {
  for (RecordingListener& listener : listeners_) {
    int id = -1;
    ASSERT_NO_FATAL_FAILURE(OpenView(&listener, &id));
    scripted::ClearEvents();
    const int browser = BrowserIdOf(id);
    web_->SendKeyEvent(id, &kPress);
    scripted::GetBrowser(browser)->GetHost()->CloseBrowser(true);
    ASSERT_NO_FATAL_FAILURE(SendUntil(id, [&] { return BrowserIdOf(id) == 0; }));
    ASSERT_NO_FATAL_FAILURE(ExpectWholePairs(browser));
  }
}

}  // namespace
}  // namespace webtest
