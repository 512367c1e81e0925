// The decision on each request the browser pauses: a view's frame goes on,
// a popup's fails, an unknown one waits for its frame's report or fails
// once it has waited too long, and every request is answered once.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RequestGate.h"
#include "TaskThread.h"
#include "units/RunOnThread.h"

namespace chromium {
namespace {

using Clock = RequestGate::Clock;

// The gate answers through the callback while a test's work runs on the engine thread, and the
// test body reads answers_ only after OnUi has returned, so the reads come after the writes.
class RequestGateTest : public testing::Test {
 protected:
  // The gate is the UI thread's.
  template <typename Work>
  void OnUi(Work work) {
    RunOnThread(ui_, work);
  }

  // "go", "fail", or "" while unanswered; "twice" once answered again.
  std::string AnswerOf(const std::string& requestId) {
    auto it = answers_.find(requestId);
    return it == answers_.end() ? std::string() : it->second;
  }

  // Each time handed to the gate is this one plus an offset, so a long wait is tested without
  // sleeping.
  const Clock::time_point start_ = Clock::now();
  std::map<std::string, std::string> answers_;
  RequestGate gate_{[this](const std::string& requestId, bool proceed) {
    // The right side is evaluated before operator[] inserts the entry (C++17), so count is 0 at
    // the first answer and 1 at a second.
    answers_[requestId] = answers_.count(requestId) ? "twice" : proceed ? "go" : "fail";
  }};
  // Declared last and so destroyed first, while the gate and the answers that its tasks use still
  // exist.
  TaskThread ui_{TID_UI};
};

TEST_F(RequestGateTest, ViewsFramesGoOnPopupsFailUnknownOnesWait) {
  struct Case {
    const char* frameId;
    const char* answer;
  };
  const Case cases[] = {
      {"view-main", "go"}, {"view-child", "go"}, {"", "go"}, {"popup", "fail"}, {"nobody's", ""},
  };
  OnUi([&] {
    gate_.Admit("view-main", 1, start_);
    gate_.Admit("view-child", 1, start_);
    gate_.Block("popup", start_);
    for (const Case& c : cases) gate_.OnPaused(std::string("request of ") + c.frameId, c.frameId, start_);
  });
  for (const Case& c : cases) EXPECT_EQ(AnswerOf(std::string("request of ") + c.frameId), c.answer) << c.frameId;
  // Only the request of the frame neither admitted nor blocked is still held; answered ones no
  // longer count.
  EXPECT_EQ(gate_.held(), 1u);
}

TEST_F(RequestGateTest, AWaitingRequestGoesWithItsFramesReportAndFailsWithItsBlock) {
  OnUi([&] {
    gate_.OnPaused("early", "child", start_);
    gate_.OnPaused("scripted", "popup-child", start_);
    // Both requests came before any word of their frames, so these two calls themselves must give
    // the answers.
    gate_.Admit("child", 1, start_);
    gate_.Block("popup-child", start_);
  });
  EXPECT_EQ(AnswerOf("early"), "go");
  EXPECT_EQ(AnswerOf("scripted"), "fail");
  EXPECT_EQ(gate_.held(), 0u);
}

TEST_F(RequestGateTest, AWaitingRequestFailsOnceItHasWaitedTheBound) {
  OnUi([&] {
    gate_.OnPaused("stray", "nobody's", start_);
    // Paused 1 ms before the bound runs out for "stray", so at start_ + kHoldBound this one has
    // waited only 1 ms.
    gate_.OnPaused("other", "view", start_ + RequestGate::kHoldBound - std::chrono::milliseconds(1));
  });
  EXPECT_EQ(AnswerOf("stray"), "");
  // Reporting one frame also fails the overdue requests of others: "stray" has now waited exactly
  // the bound, which is already too long.
  OnUi([&] { gate_.Admit("view", 1, start_ + RequestGate::kHoldBound); });
  EXPECT_EQ(AnswerOf("stray"), "fail");
  EXPECT_EQ(AnswerOf("other"), "go");
  // A later report of its frame answers nothing again.
  OnUi([&] { gate_.Admit("nobody's", 1, start_ + RequestGate::kHoldBound); });
  // A second answer would read "twice" here.
  EXPECT_EQ(AnswerOf("stray"), "fail");
  EXPECT_EQ(gate_.held(), 0u);
}

TEST_F(RequestGateTest, FramesOfClosedViewsAndGonePopupsAreForgotten) {
  OnUi([&] {
    gate_.Admit("main", 1, start_);
    gate_.Admit("child", 1, start_);
    gate_.Admit("other view", 2, start_);
    gate_.Block("popup", start_);
    // Drops both frames of owner 1; the frame of owner 2 and the blocked popup each need their own
    // call before known() reaches 0.
    gate_.ForgetOwner(1);
    gate_.Forget("other view");
    gate_.Unblock("popup");
  });
  EXPECT_EQ(gate_.known(), 0u);
  OnUi([&] { gate_.OnPaused("late", "child", start_); });
  EXPECT_EQ(AnswerOf("late"), "");
}

TEST_F(RequestGateTest, APopupsFrameStaysBlockedWhateverReportsIt) {
  OnUi([&] {
    gate_.Admit("popup", 1, start_);
    gate_.Block("popup", start_);
    // Admitted before and after the block: neither the older nor the newer admission lifts it.
    gate_.Admit("popup", 1, start_);
    gate_.OnPaused("navigation", "popup", start_);
  });
  EXPECT_EQ(AnswerOf("navigation"), "fail");
}

TEST_F(RequestGateTest, ALostConnectionDropsWhatWaitsUnanswered) {
  OnUi([&] {
    gate_.Admit("main", 1, start_);
    gate_.OnPaused("waiting", "nobody's", start_);
  });
  gate_.Clear();
  EXPECT_EQ(gate_.held(), 0u);
  EXPECT_EQ(gate_.known(), 0u);
  // Clear runs no callback for a held request, so it is neither continued nor failed.
  EXPECT_EQ(AnswerOf("waiting"), "");
}

}  // namespace
}  // namespace chromium
