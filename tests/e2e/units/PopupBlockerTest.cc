// Refusing popups at the protocol level, the test playing the browser: a
// popup is let go only once every request is intercepted, never when that
// cannot be had, and interception ends once the popups are gone and no
// request waits for its frame.
#include <string>

#include <gtest/gtest.h>

#include "PopupBlocker.h"
#include "units/PlayedBrowserTest.h"

namespace chromium {
namespace {

class PopupBlockerTest : public PlayedBrowserTest {
 protected:
  // The next command the engine sent: "method session".
  std::string NextCommand() {
    last_ = BrowserReads();
    std::string session = StringAt(last_, "sessionId");
    return StringAt(last_, "method") + (session.empty() ? "" : " " + session);
  }
  // Whatever the engine sent before it, it sends this marker next.
  std::string CommandsUntilMarker() {
    OnUi([&] { client_.Send("Test.marker", Json::object()); });
    std::string commands;
    for (std::string command = NextCommand(); command != "Test.marker"; command = NextCommand()) {
      commands += command + "; ";
    }
    return commands;
  }
  void Answer(const Json& command, bool ok) { ok ? BrowserAnswers(command) : BrowserFails(command); }
  void Paused(const std::string& requestId, const std::string& frameId) {
    Json event = {{"method", "Fetch.requestPaused"}, {"params", {{"requestId", requestId}, {"frameId", frameId}}}};
    OnUi([&] { blocker_.OnRequestPaused(ObjectAt(event, "params")); });
  }

  Json last_;
  PopupBlocker blocker_{client_};
};

TEST_F(PopupBlockerTest, APopupIsLetGoOnlyOnceInterceptionIsOnAndClosedAtOnce) {
  OnUi([&] {
    blocker_.Refuse("P1", "S1");
    blocker_.Refuse("P2", "S2");
  });
  EXPECT_EQ(NextCommand(), "Fetch.enable");
  Json enable = last_;
  EXPECT_EQ(CommandsUntilMarker(), "");
  Answer(enable, true);
  EXPECT_EQ(CommandsUntilMarker(),
            "Runtime.runIfWaitingForDebugger S1; Target.closeTarget; "
            "Runtime.runIfWaitingForDebugger S2; Target.closeTarget; ");
  OnUi([&] { blocker_.Refuse("P3", "S3"); });
  EXPECT_EQ(CommandsUntilMarker(), "Runtime.runIfWaitingForDebugger S3; Target.closeTarget; ");
}

TEST_F(PopupBlockerTest, APopupIsClosedStillPausedWhenInterceptionIsRefused) {
  OnUi([&] { blocker_.Refuse("P1", "S1"); });
  EXPECT_EQ(NextCommand(), "Fetch.enable");
  Answer(last_, false);
  EXPECT_EQ(CommandsUntilMarker(), "Target.closeTarget; ");
  // The next popup asks again.
  OnUi([&] { blocker_.Refuse("P2", "S2"); });
  EXPECT_EQ(NextCommand(), "Fetch.enable");
}

TEST_F(PopupBlockerTest, ViewsRequestsGoOnPopupsFailAndInterceptionEndsWithThePopups) {
  OnUi([&] {
    blocker_.AdmitFrame("V", 1);
    blocker_.Refuse("P", "S");
  });
  EXPECT_EQ(NextCommand(), "Fetch.enable");
  Answer(last_, true);
  CommandsUntilMarker();
  Paused("view's", "V");
  EXPECT_EQ(NextCommand(), "Fetch.continueRequest");
  EXPECT_EQ(StringAt(ObjectAt(last_, "params"), "requestId"), "view's");
  Paused("popup's", "P");
  EXPECT_EQ(NextCommand(), "Fetch.failRequest");
  EXPECT_EQ(StringAt(ObjectAt(last_, "params"), "requestId"), "popup's");
  OnUi([&] { blocker_.OnDetached("P"); });
  EXPECT_EQ(CommandsUntilMarker(), "Fetch.disable; ");
}

TEST_F(PopupBlockerTest, InterceptionLastsWhileARequestWaitsForItsFrame) {
  OnUi([&] { blocker_.Refuse("P", "S"); });
  EXPECT_EQ(NextCommand(), "Fetch.enable");
  Answer(last_, true);
  CommandsUntilMarker();
  Paused("early", "new frame");
  OnUi([&] { blocker_.OnDetached("P"); });
  EXPECT_EQ(CommandsUntilMarker(), "");
  OnUi([&] { blocker_.AdmitFrame("new frame", 1); });
  EXPECT_EQ(CommandsUntilMarker(), "Fetch.continueRequest; Fetch.disable; ");
}

}  // namespace
}  // namespace chromium
