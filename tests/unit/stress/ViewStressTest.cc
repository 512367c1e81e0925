// Many views created, painted at a high rate, navigated, closed and purged
// while the engine calls back on its threads. Run under the thread and
// address sanitizers, this shows the closing protocol free of races, of
// listener calls after CloseView returned and of leaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ScriptedWebTest.h"
#include "View.h"

namespace webtest {
namespace {

// Counts its calls, and every call that is still running or starts after
// the host marked the view closed, which the close guarantee forbids.
class GuardedListener : public web::ViewListener {
 public:
  // Host thread, right after CloseView has returned.
  void MarkClosed() {
    closed_ = true;
    if (running_ > 0) ++violations_;
  }
  int Violations() const { return violations_; }
  int Calls() const { return calls_; }

  void OnPaint(const void* buffer, int width, int height) override {
    Call call(*this);
    // Copy the pixels, as a host keeps what it is shown.
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    pixels_.assign(bytes, bytes + static_cast<size_t>(width) * height * 4);
  }
  void OnFrameText(const char* text) override { Call call(*this); }
  void OnAddressChange(const char* url) override { Call call(*this); }
  void OnCursorChange(HCURSOR cursor) override { Call call(*this); }
  bool OnPopup(const char* url) override {
    Call call(*this);
    return false;  // the view loads the target itself
  }

 private:
  // One listener call, checked as it starts and as it ends.
  class Call {
   public:
    explicit Call(GuardedListener& listener) : listener_(listener) {
      ++listener_.running_;
      ++listener_.calls_;
      listener_.Check();
    }
    ~Call() {
      listener_.Check();
      --listener_.running_;
    }

   private:
    GuardedListener& listener_;
  };

  void Check() {
    if (closed_) ++violations_;
  }

  std::atomic<bool> closed_{false};
  std::atomic<int> running_{0};
  std::atomic<int> calls_{0};
  std::atomic<int> violations_{0};
  // Only paints on the UI thread touch it; once the view is closed, nobody.
  std::vector<uint8_t> pixels_;
};

const char* const kPages[] = {"https://stress.test/a", "https://stress.test/b",
                              "https://stress.test/c"};

void ScriptPages() {
  scripted::PageScript a;
  a.frames = {{kPages[0], "a", 200}, {"https://stress.test/a/sub", "a sub", 200}};
  a.paints = 2;
  a.cursors = {CT_HAND, CT_POINTER};
  a.popups = {kPages[1]};
  scripted::SetPage(kPages[0], a);
  scripted::PageScript b;
  b.frames = {{kPages[1], "b", 404}};
  scripted::SetPage(kPages[1], b);
  scripted::PageScript c;
  c.frames = {{kPages[2], "c", 200}, {"https://stress.test/c/1", "", 0}, {"https://stress.test/c/2", "two", 200}};
  c.popups = {kPages[0]};
  scripted::SetPage(kPages[2], c);
}

// Paints every live browser, as fast as the UI thread takes the paints:
// after each round it waits until the UI thread has run them, so the queue
// stays bounded.
class Painter {
 public:
  Painter()
      : thread_([this] {
          uint32_t color = 0;
          while (!stop_) {
            for (int id : scripted::LiveBrowsers()) {
              ++color;
              scripted::Paint(id, color % 4 ? PET_VIEW : PET_POPUP, 64, 64, color);
              if (color % 16 == 0) scripted::ChangeCursor(id, CT_HAND);
            }
            scripted::RunOn(TID_UI, [] {});
            ++rounds_;
          }
        }) {}
  ~Painter() { Stop(); }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  int Rounds() const { return rounds_; }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<int> rounds_{0};
  std::thread thread_;
};

class ViewStressTest : public ScriptedWebTest {
 protected:
  struct OpenView {
    int id;
    GuardedListener* listener;
  };

  void CreateOne(std::mt19937& random) {
    GuardedListener& listener = listeners_.emplace_back();
    web::ViewDesc desc = MakeDesc(16, 12, kPages[random() % 3]);
    const int id = web_->CreateView(&desc, &listener);
    ASSERT_GE(id, 1);
    open_.push_back({id, &listener});
  }

  // Closes a view, whether its browser has arrived or not: a browser that
  // arrives for a closed view is closed too.
  void CloseOne(std::mt19937& random) {
    if (open_.empty()) return;
    const size_t index = random() % open_.size();
    const OpenView view = open_[index];
    web_->CloseView(view.id);
    view.listener->MarkClosed();
    open_.erase(open_.begin() + index);
  }

  void NavigateOne(std::mt19937& random) {
    if (open_.empty()) return;
    web_->Navigate(open_[random() % open_.size()].id, kPages[random() % 3]);
  }

  // Listeners outlive the engine, so that a forbidden late call is counted
  // rather than made on a freed object.
  std::deque<GuardedListener> listeners_;
  std::vector<OpenView> open_;
};

TEST_F(ViewStressTest, ViewsComeAndGoWhileTheEngineCallsBack) {
  constexpr int kRounds = 1000;
  constexpr int kCreatedPerRound = 2;
  // Views kept open at once: enough that the UI thread is always busy with
  // some of them when the host closes one.
  constexpr size_t kKeptOpen = 12;
  ScriptPages();
  std::mt19937 random(20270101);
  Painter painter;

  for (int round = 0; round < kRounds; ++round) {
    for (int i = 0; i < kCreatedPerRound; ++i) CreateOne(random);
    // Pace the host by the engine: once the UI thread has run what was
    // queued before, the new views have their browsers.
    ASSERT_TRUE(scripted::RunOn(TID_UI, [] {}));
    for (int i = 0; i < 3; ++i) NavigateOne(random);
    while (open_.size() > kKeptOpen) CloseOne(random);
    if (round % 3 == 0) web_->PurgeClosedViews();
  }

  painter.Stop();
  EXPECT_GT(painter.Rounds(), 0);
  while (!open_.empty()) CloseOne(random);
  Settle();
  web_->PurgeClosedViews();

  EXPECT_TRUE(Impl().GetOpenViews().empty());
  EXPECT_TRUE(Impl().GetClosingViews().empty()) << "every view closed and purged";
  EXPECT_TRUE(scripted::LiveBrowsers().empty()) << "every browser closed";
  int calls = 0, violations = 0;
  for (const GuardedListener& listener : listeners_) {
    calls += listener.Calls();
    violations += listener.Violations();
  }
  EXPECT_EQ(listeners_.size(), static_cast<size_t>(kRounds * kCreatedPerRound));
  EXPECT_GT(calls, kRounds * kCreatedPerRound) << "the engine did call back";
  EXPECT_EQ(violations, 0) << "listener calls after CloseView returned";
}

}  // namespace
}  // namespace webtest
