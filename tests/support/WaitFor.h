#ifndef WEB_TESTS_WAITFOR_H_
#define WEB_TESTS_WAITFOR_H_

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace webtest {

using namespace std::chrono_literals;

// A generous bound for anything the engine does asynchronously: a test
// that needs longer has found a fault.
constexpr std::chrono::milliseconds kEngineTimeout = 10s;

// Waits on `changed` until `done` holds or the bound passes.
template <typename Predicate>
bool WaitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& changed, Predicate done,
             std::chrono::milliseconds timeout = kEngineTimeout) {
  return changed.wait_for(lock, timeout, done);
}

}  // namespace webtest

#endif  // WEB_TESTS_WAITFOR_H_
