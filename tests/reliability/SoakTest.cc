// A bounded soak: views opened, navigated, fed input, closed and purged in a
// loop while cookies are read and set; afterwards nothing of the engine is
// left and the heap did not grow beyond a bound.
#include <cstdio>
#include <utility>

#include "ReliabilityTest.h"

namespace reliability {
namespace {

constexpr uint32_t kSeed = 20270101;
constexpr auto kWarmUp = 3s;
constexpr int kWarmUpViews = 8;
constexpr auto kSoak = 30s;
constexpr int kSoakViews = 40;
constexpr auto kBound = 100s;
// Growth of the heap in use between the end of the warm-up and the end of
// the soak, both taken with every view closed. One 320x240 frame is 300 KiB,
// and the soak opens kSoakViews views: a leak of one frame per view, or of
// anything larger, exceeds the bound; the engine's protocol buffers and the
// views still finishing their close stay well inside it.
constexpr size_t kHeapGrowthBound = 8u << 20;
constexpr auto kRoundTripBound = 5s;

class SoakTest : public ReliabilityTest {
 protected:
  // Steps for `length`, each followed by a round trip through the browser.
  // Steps for at least `length` and until `views` more views have been
  // opened, within `bound`. A query the engine leaves unanswered is
  // counted, not waited for again.
  void RunFor(HostWorkload& workload, std::chrono::seconds length, int views,
              std::chrono::seconds bound) {
    const int target = workload.viewsOpened() + views;
    const auto start = std::chrono::steady_clock::now();
    auto running = [&] {
      const auto elapsed = std::chrono::steady_clock::now() - start;
      return elapsed < bound && (elapsed < length || workload.viewsOpened() < target);
    };
    while (running()) {
      const std::string step = GuardedStep(workload);
      ++steps_;
      if (!workload.RoundTrip(kRoundTripBound)) {
        ++unanswered_;
        std::fprintf(stderr, "cookie query unanswered after: %s\n", step.c_str());
      }
    }
  }
  int steps_ = 0;
  int unanswered_ = 0;

  // The heap in use once it has stopped changing: the closed views' last
  // engine work finishes on the engine's threads.
  static size_t SettledHeap() {
    size_t previous = HeapInUse();
    size_t current = previous;
    auto sampled = std::chrono::steady_clock::now();
    e2e::PollUntil(
        [&] {
          const auto now = std::chrono::steady_clock::now();
          if (now - sampled < 200ms) return false;
          sampled = now;
          previous = std::exchange(current, HeapInUse());
          return (current > previous ? current - previous : previous - current) < (64u << 10);
        },
        5s);
    return current;
  }
};

TEST_F(SoakTest, ViewsComeAndGoUnderInputAndCookiesAndLeaveNothing) {
  StartWeb();
  HostWorkload workload(*web_, server_, kSeed);
  RunFor(workload, kWarmUp, kWarmUpViews, kBound);
  ASSERT_TRUE(workload.AllPainted(e2e::kBrowserWait));
  workload.CloseAll();
  workload.RoundTrip(kRoundTripBound);
  const size_t heapAfterWarmUp = SettledHeap();
  const int viewsBefore = workload.viewsOpened();

  RunFor(workload, kSoak, kSoakViews, kBound);
  ASSERT_TRUE(workload.AllPainted(e2e::kBrowserWait));
  workload.CloseAll();
  workload.RoundTrip(kRoundTripBound);
  const size_t heapAfterSoak = SettledHeap();

  const int soakViews = workload.viewsOpened() - viewsBefore;
  ASSERT_GE(soakViews, kSoakViews) << "too few views for the heap bound to mean anything, in "
                                    << steps_ << " steps";
  EXPECT_GT(workload.counts().paints.load(), soakViews) << "the views did paint";
  EXPECT_GT(workload.counts().cookiesReported.load(), 0);
  EXPECT_EQ(workload.counts().callsOnHostThread.load(), 0);
  const size_t growth = heapAfterSoak > heapAfterWarmUp ? heapAfterSoak - heapAfterWarmUp : 0;
  EXPECT_LT(growth, kHeapGrowthBound)
      << "heap " << heapAfterWarmUp << " -> " << heapAfterSoak << " bytes over " << soakViews << " views";
  RecordProperty("views", soakViews);
  RecordProperty("steps", steps_);
  RecordProperty("unanswered_cookie_queries", unanswered_);
  RecordProperty("heap_growth_bytes", static_cast<int>(growth));

  ShutdownLeavingNothing(workload);
}

}  // namespace
}  // namespace reliability
