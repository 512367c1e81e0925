// Faults of the browser at random points of the host's workload: its
// process killed, or its protocol connection broken while it runs on. The
// host never crashes or hangs, Shutdown returns within its bound and leaves
// nothing behind, and the engine starts again afterwards.
#include <signal.h>

#include <ostream>
#include <random>

#include "ReliabilityTest.h"

namespace reliability {
namespace {

enum class Fault { KillBrowser, BreakConnection };

struct FaultCase {
  const char* name;
  Fault fault;
  uint32_t generatorSeed;  // chooses the workload and the step the fault comes at
};

void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.name << " generatorSeed " << fault.generatorSeed; }

// The browser's end of the protocol connection.
constexpr int kBrowserProtocolFd = 3;
constexpr int kStepsAfterFault = 60;
constexpr auto kPaceBound = 5s;

class FaultInjectionTest : public ReliabilityTest, public testing::WithParamInterface<FaultCase> {
 protected:
  void Inject(Fault fault) {
    const e2e::ProcessInfo browser = e2e::FindBrowserProcess();
    ASSERT_GT(browser.pid, 0) << "no browser process to fault";
    if (fault == Fault::KillBrowser) {
      ASSERT_EQ(kill(browser.pid, SIGKILL), 0);
    } else {
      ASSERT_TRUE(ShutdownPeerSocket(browser.pid, kBrowserProtocolFd));
    }
  }

  // A view of a fresh start paints: the engine is whole again.
  void ExpectWorkingEngine() {
    StartWeb();
    HostWorkload workload(*web_, server_, GetParam().generatorSeed);
    for (int step = 0; step < 20; ++step) {
      GuardedStep(workload);
      workload.RoundTrip(kPaceBound);
    }
    EXPECT_TRUE(e2e::PollUntil([&] { return workload.counts().paints.load() > 0; }));
    workload.CloseAll();
    ShutdownLeavingNothing(workload);
  }
};

TEST_P(FaultInjectionTest, HostSurvivesAndShutsDownInTime) {
  const FaultCase& fault = GetParam();
  std::mt19937 random(fault.generatorSeed);
  const int faultStep = std::uniform_int_distribution<int>(5, 80)(random);
  SCOPED_TRACE("fault at step " + std::to_string(faultStep));

  StartWeb();
  HostWorkload workload(*web_, server_, fault.generatorSeed);
  for (int step = 0; step < faultStep; ++step) {
    GuardedStep(workload);
    workload.RoundTrip(kPaceBound);  // pacing only: the soak judges the answers
  }
  Inject(fault.fault);
  // The host goes on as if nothing happened; the engine has nothing to
  // answer with any more, so no round trip is waited for.
  for (int step = 0; step < kStepsAfterFault; ++step) GuardedStep(workload);
  EXPECT_FALSE(workload.RoundTrip(2s)) << "an answer from a browser that is gone";
  workload.CloseAll();
  EXPECT_EQ(workload.counts().callsOnHostThread.load(), 0);
  ShutdownLeavingNothing(workload);

  ExpectWorkingEngine();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultInjectionTest,
    testing::Values(FaultCase{"KilledEarly", Fault::KillBrowser, 11},
                    FaultCase{"KilledLater", Fault::KillBrowser, 23},
                    FaultCase{"ConnectionBrokenEarly", Fault::BreakConnection, 37},
                    FaultCase{"ConnectionBrokenLater", Fault::BreakConnection, 41}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace reliability
