// Waiting on a condition that other threads make true, with a bound.
#ifndef WEB_TESTS_E2E_WAITFOR_H_
#define WEB_TESTS_E2E_WAITFOR_H_

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace e2e {

// The generous bound of every wait on the browser.
constexpr std::chrono::seconds kBrowserWait{20};

// For conditions that no callback announces (the engine's own state, the
// processes): checks again every few milliseconds until true or `bound`.
template <typename Predicate>
bool PollUntil(Predicate predicate, std::chrono::milliseconds bound = kBrowserWait) {
  auto deadline = std::chrono::steady_clock::now() + bound;
  while (!predicate()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Something that records what happened under a mutex and tells waiters.
class Monitor {
 public:
  template <typename Predicate>
  bool WaitUntil(Predicate predicate, std::chrono::milliseconds bound = kBrowserWait) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, bound, [&] { return predicate(); });
  }
  template <typename Change>
  void Update(Change change) {
    std::lock_guard<std::mutex> lock(mutex_);
    change();
    changed_.notify_all();
  }
  template <typename Reader>
  auto Read(Reader read) {
    std::lock_guard<std::mutex> lock(mutex_);
    return read();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
};

}  // namespace e2e

#endif  // WEB_TESTS_E2E_WAITFOR_H_
