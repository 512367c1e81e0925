#ifndef WEB_TESTS_GATE_H_
#define WEB_TESTS_GATE_H_

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "WaitFor.h"

namespace webtest {

// A one-way gate between threads: closed until opened, then open for good.
class Gate {
 public:
  void Open() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      open_ = true;
    }
    changed_.notify_all();
  }
  // False when the gate stayed closed for the whole bound.
  bool WaitOpen(std::chrono::milliseconds timeout = kEngineTimeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    return WaitFor(lock, changed_, [this] { return open_; }, timeout);
  }
  bool IsOpen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return open_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

}  // namespace webtest

#endif  // WEB_TESTS_GATE_H_
