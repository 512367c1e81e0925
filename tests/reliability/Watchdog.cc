#include "Watchdog.h"

#include <cstdio>
#include <cstdlib>

namespace reliability {

Watchdog::Watchdog() : watcher_([this] { Watch(); }) {}

Watchdog::~Watchdog() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  watcher_.join();
}

void Watchdog::Arm(const std::string& step, std::chrono::milliseconds bound) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    step_ = step;
    deadline_ = std::chrono::steady_clock::now() + bound;
  }
  changed_.notify_all();
}

void Watchdog::Disarm() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    deadline_ = std::chrono::steady_clock::time_point::max();
  }
  changed_.notify_all();
}

void Watchdog::Watch() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    if (std::chrono::steady_clock::now() >= deadline_) {
      std::fprintf(stderr, "hang: \"%s\" did not finish within its bound\n", step_.c_str());
      std::fflush(stderr);
      std::abort();
    }
    if (deadline_ == std::chrono::steady_clock::time_point::max()) {
      changed_.wait(lock);
    } else {
      changed_.wait_until(lock, deadline_);
    }
  }
}

}  // namespace reliability
