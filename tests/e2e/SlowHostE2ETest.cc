// A host whose listener is slow to take paints, on a page that animates and
// writes console lines faster than such a host can hear them: the host's
// heap stays bounded, nothing but paints is lost, paints resume once the
// host is fast again, and Shutdown keeps its bounds meanwhile.
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "support/DebugOutputCapture.h"
#include "support/HeapInUse.h"
#include "support/WebE2ETest.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

constexpr auto kSlowPaint = 2s;
constexpr auto kSlowPhase = 20s;
// Growth of the heap in use over the slow phase, from its first paint on.
// Unbounded, the messages that wait for the engine's UI thread grow it by
// several MiB a second at this page's rate.
constexpr size_t kHeapGrowthBound = 16u << 20;
constexpr auto kShutdownBound = 20s;

// The page moves a box every 16 ms, and writes kLines console lines of
// about 1 KiB, kBatch each time (about 2000 a second: far more than a host
// that takes 2 s a paint can hear, far less than a fast host drains), for
// longer than the slow phase; then it turns green. It goes on moving: the
// browser sends no frame while too many wait for their acknowledgement, so
// only a page that changes again is sure to show its last state. Every
// second, until kSteps, an iframe loads and the address changes.
constexpr int kLines = 48000;
constexpr int kBatch = 32;
constexpr int kSteps = 20;

std::string FloodPage() {
  return "<html><body style='margin:0;background:#fff'>"
         "<div id=box style='position:absolute;top:0;width:20px;height:20px;background:#00f'></div><script>"
         "const pad = 'x'.repeat(1000); let line = 0, tick = 0, step = 0;"
         "setInterval(() => {"
         "  box.style.left = (tick++ % 200) + 'px';"
         "  for (let i = 0; i < " + std::to_string(kBatch) + " && line < " + std::to_string(kLines) + "; ++i)"
         "    console.log('line ' + line++ + ' ' + pad + '\\n');"
         "  if (line != " + std::to_string(kLines) + ") return;"
         "  console.log('lines done\\n'); ++line; document.body.style.background = '#0f0';"
         "}, 16);"
         "const steps = setInterval(() => {"
         "  if (step == " + std::to_string(kSteps) + ") return clearInterval(steps);"
         "  const frame = document.createElement('iframe'); frame.src = '/step?' + step;"
         "  frame.style = 'position:absolute;left:0;top:30px;width:1px;height:1px;border:0';"
         "  document.body.appendChild(frame); history.replaceState(null, '', '#step' + step); ++step;"
         "}, 1000);"
         "</script></body></html>";
}

// A listener whose paints take kSlowPaint until it is made fast.
class SlowListener : public RecordingViewListener {
 public:
  void OnPaint(const void* buffer, int width, int height) override {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      ++paintsBegun_;
      begun_.notify_all();
      fastNow_.wait_for(lock, kSlowPaint, [this] { return fast_; });
    }
    RecordingViewListener::OnPaint(buffer, width, height);
  }
  void MakeFast() {
    std::lock_guard<std::mutex> lock(mutex_);
    fast_ = true;
    fastNow_.notify_all();
  }
  bool WaitForPaintsBegun(int count) {
    std::unique_lock<std::mutex> lock(mutex_);
    return begun_.wait_for(lock, kBrowserWait + count * kSlowPaint, [&] { return paintsBegun_ >= count; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable fastNow_;
  std::condition_variable begun_;
  bool fast_ = false;
  int paintsBegun_ = 0;
};

// The page's console lines as the debugger output shows them.
class ConsoleLines {
 public:
  // On the capture's thread.
  bool Take(std::string_view line) {
    if (line.rfind("lines done", 0) == 0) {
      monitor.Update([&] { done = true; });
      return true;
    }
    if (line.rfind("line ", 0) != 0) return false;
    int number = -1;
    std::from_chars(line.data() + 5, line.data() + line.size(), number);
    monitor.Update([&] {
      if (number != next) ++outOfOrder;
      next = number + 1;
      ++count;
    });
    return true;
  }

  Monitor monitor;
  // Guarded by monitor.
  int next = 0;
  int count = 0;
  int outOfOrder = 0;
  bool done = false;
};

class SlowHostE2ETest : public WebE2ETest {
 protected:
  void SetUp() override {
    server_.Page("/flood", FloodPage());
    server_.Route("/step", [](const HttpRequest& request) {
      HttpResponse response;
      response.body = "<html><body>step frame " + request.target.substr(request.target.find('?') + 1) +
                      " loaded</body></html>";
      return response;
    });
    StartWeb();
    ASSERT_TRUE(capture_.capturing());
  }

  void TearDown() override {
    listener_.MakeFast();
    WebE2ETest::TearDown();
  }

  // The most the heap in use grew above `base` while sampled over `length`.
  static size_t HeapGrowthOver(size_t base, std::chrono::seconds length) {
    size_t most = base;
    const auto end = std::chrono::steady_clock::now() + length;
    PollUntil(
        [&] {
          most = std::max(most, HeapInUse());
          return std::chrono::steady_clock::now() >= end;
        },
        length + 5s);
    return most - base;
  }

  bool EveryStepHeard() {
    for (int step = 0; step < kSteps; ++step) {
      const std::string n = std::to_string(step);
      if (!listener_.WaitForText("step frame " + n + " loaded")) return false;
      if (!listener_.WaitForAddress(server_.Url("/flood#step" + n))) return false;
    }
    return true;
  }

  SlowListener listener_;
  ConsoleLines lines_;
  DebugOutputCapture capture_{[this](std::string_view line) { return lines_.Take(line); }};
};

TEST_F(SlowHostE2ETest, SlowPaintsKeepTheHeapBoundedLoseNothingElseAndResumeWhenFast) {
  ASSERT_GE(OpenView("/flood", listener_), 1);
  ASSERT_TRUE(listener_.WaitForPaintsBegun(1));
  const size_t growth = HeapGrowthOver(HeapInUse(), kSlowPhase);
  RecordProperty("heap_growth_bytes", static_cast<int>(growth));
  EXPECT_LT(growth, kHeapGrowthBound) << "heap grew by " << growth << " bytes in " << kSlowPhase.count() << " s";

  const int slowPaints = listener_.monitor.Read([&] { return listener_.paints; });
  listener_.MakeFast();
  // The engine was held back, not made to drop: every line, load end, text
  // and address change comes, in order.
  ASSERT_TRUE(lines_.monitor.WaitUntil([&] { return lines_.done; }, 60s))
      << lines_.monitor.Read([&] { return lines_.count; }) << " lines heard";
  lines_.monitor.Read([&] {
    EXPECT_EQ(lines_.count, kLines);
    EXPECT_EQ(lines_.next, kLines);
    EXPECT_EQ(lines_.outOfOrder, 0);
  });
  EXPECT_TRUE(EveryStepHeard());
  // Paints show the page as it is now, whatever frames before were not.
  EXPECT_TRUE(listener_.WaitForPixel(kWidth - 10, kHeight - 10, {0, 255, 0, 255}))
      << "paints did not resume after " << slowPaints << " slow ones";
  EXPECT_FALSE(listener_.calledOnHostThread);
}

TEST_F(SlowHostE2ETest, ShutdownKeepsItsBoundsWhileTheEngineIsHeldBack) {
  ASSERT_GE(OpenView("/flood", listener_), 1);
  // By the third slow paint far more lines have come than the host heard.
  ASSERT_TRUE(listener_.WaitForPaintsBegun(3));
  const auto start = std::chrono::steady_clock::now();
  web_->Shutdown();
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took, kShutdownBound) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
  delete web_;
  web_ = nullptr;
}

}  // namespace
}  // namespace e2e
