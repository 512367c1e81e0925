// The fixture of the reliability tests: the workload's pages on a loopback
// server, the library loaded by path on the Chromium engine, what the
// process held before the engine started, and a watchdog for every step.
#ifndef WEB_TESTS_RELIABILITY_RELIABILITYTEST_H_
#define WEB_TESTS_RELIABILITY_RELIABILITYTEST_H_

#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "HostWorkload.h"
#include "ProcessResources.h"
#include "Watchdog.h"
#include "support/LoopbackHttpServer.h"
#include "support/ProcessScan.h"
#include "support/WaitFor.h"
#include "support/WebLibrary.h"

namespace reliability {

using namespace std::chrono_literals;

class ReliabilityTest : public testing::Test {
 protected:
  // Shutdown waits at most 5 s for closing views, then gives the engine
  // 5 s to close its browsers and the browser 3 s to exit before it is
  // killed; the rest is slack for a loaded machine.
  static constexpr auto kShutdownBound = 20s;
  // No single host call may take longer: none of them waits for the
  // browser, except Startup.
  static constexpr auto kStepBound = 10s;
  static constexpr auto kStartupBound = 60s;

  void SetUp() override {
    AddWorkloadPages(server_);
    ASSERT_TRUE(server_.Start());
    ASSERT_TRUE(library_.Load(WEB_LIBRARY_PATH, WEB_CHROMIUM_ENGINE_DIR)) << library_.error();
    baselineThreads_ = ThreadCount();
    baselineDescriptors_ = DescriptorCount();
  }

  void TearDown() override {
    if (web_) {
      Guarded guard(watchdog_, "Shutdown in TearDown", kShutdownBound);
      web_->Shutdown();
      delete web_;
    }
    server_.Stop();
  }

  void StartWeb() {
    Guarded guard(watchdog_, "Startup", kStartupBound);
    ASSERT_TRUE(library_.create()(&web_, WEB_CHROMIUM_ENGINE_DIR));
    ASSERT_TRUE(web_->Startup(WEB_CHROMIUM_ENGINE_DIR));
  }

  // One workload step, guarded against a hang.
  std::string GuardedStep(HostWorkload& workload) {
    Guarded guard(watchdog_, "a workload step", kStepBound);
    return workload.Step();
  }

  // Shuts down within its bound, deletes the interface and checks that no
  // view, browser process, thread or descriptor of the engine is left.
  void ShutdownLeavingNothing(HostWorkload& workload) {
    const auto start = std::chrono::steady_clock::now();
    {
      Guarded guard(watchdog_, "Shutdown", kShutdownBound);
      web_->Shutdown();
    }
    workload.ForgetViews();
    EXPECT_LT(std::chrono::steady_clock::now() - start, kShutdownBound);
    web::ViewDesc info;
    for (int id : workload.allIds()) EXPECT_FALSE(web_->GetViewInfo(id, &info)) << "view " << id;
    delete web_;
    web_ = nullptr;
    EXPECT_TRUE(e2e::PollUntil([] { return e2e::Descendants().empty(); }))
        << e2e::Descendants().size() << " processes left";
    EXPECT_TRUE(e2e::PollUntil([&] { return ThreadCount() <= baselineThreads_; }))
        << ThreadCount() << " threads, " << baselineThreads_ << " before Startup";
    EXPECT_TRUE(e2e::PollUntil([&] { return DescriptorCount() <= baselineDescriptors_; }))
        << DescriptorCount() << " descriptors, " << baselineDescriptors_ << " before Startup";
  }

  Watchdog watchdog_;
  e2e::LoopbackHttpServer server_;
  e2e::WebLibrary library_;
  web::WebInterface* web_ = nullptr;
  int baselineThreads_ = 0;
  int baselineDescriptors_ = 0;
};

}  // namespace reliability

#endif  // WEB_TESTS_RELIABILITY_RELIABILITYTEST_H_
