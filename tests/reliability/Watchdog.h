// Ends the test process when a step it guards does not finish in time, so
// that a hang shows as a failure that names the step rather than as a
// timeout of the whole test.
#ifndef WEB_TESTS_RELIABILITY_WATCHDOG_H_
#define WEB_TESTS_RELIABILITY_WATCHDOG_H_

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace reliability {

class Watchdog {
 public:
  Watchdog();
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  // Guards `step` for at most `bound` until the next Arm or Disarm.
  void Arm(const std::string& step, std::chrono::milliseconds bound);
  void Disarm();

 private:
  void Watch();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::string step_;
  std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::time_point::max();
  bool stopping_ = false;
  std::thread watcher_;
};

// Arms the watchdog for one scope.
class Guarded {
 public:
  Guarded(Watchdog& watchdog, const std::string& step, std::chrono::milliseconds bound)
      : watchdog_(watchdog) {
    watchdog_.Arm(step, bound);
  }
  ~Guarded() { watchdog_.Disarm(); }

 private:
  Watchdog& watchdog_;
};

}  // namespace reliability

#endif  // WEB_TESTS_RELIABILITY_WATCHDOG_H_
