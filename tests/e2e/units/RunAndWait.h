// Runs work on an engine thread and returns once it has run: how the unit
// tests drive the engine's parts that live on its UI thread.
#ifndef WEB_TESTS_E2E_UNITS_RUNANDWAIT_H_
#define WEB_TESTS_E2E_UNITS_RUNANDWAIT_H_

#include <future>

#include "TaskThread.h"

namespace chromium {

template <typename Work>
void RunAndWait(TaskThread& thread, Work work) {
  std::promise<void> done;
  thread.Post([&] {
    work();
    done.set_value();
  });
  done.get_future().wait();
}

}  // namespace chromium

#endif  // WEB_TESTS_E2E_UNITS_RUNANDWAIT_H_
