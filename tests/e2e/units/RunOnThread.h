// Running a piece of a test on an engine thread, as the engine would.
#ifndef WEB_TESTS_E2E_UNITS_RUNONTHREAD_H_
#define WEB_TESTS_E2E_UNITS_RUNONTHREAD_H_

#include <future>

#include "TaskThread.h"

namespace chromium {

// Runs `work` on `thread` and returns once it has run: whatever it wrote to
// a socket is there then.
template <typename Work>
void RunOnThread(TaskThread& thread, Work work) {
  std::promise<void> done;
  thread.Post([&] {
    work();
    done.set_value();
  });
  done.get_future().wait();
}

}  // namespace chromium

#endif  // WEB_TESTS_E2E_UNITS_RUNONTHREAD_H_
