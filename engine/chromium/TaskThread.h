// A named engine thread that runs queued tasks one after another, in the
// order they were posted.
#ifndef WEB_ENGINE_CHROMIUM_TASKTHREAD_H_
#define WEB_ENGINE_CHROMIUM_TASKTHREAD_H_

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "include/internal/cef_types.h"

namespace chromium {

class TaskThread {
 public:
  using Task = std::function<void()>;

  explicit TaskThread(cef_thread_id_t id);
  ~TaskThread();
  TaskThread(const TaskThread&) = delete;
  TaskThread& operator=(const TaskThread&) = delete;

  // Any thread. False once the thread has been asked to stop.
  bool Post(Task task);
  // Host thread. Runs the tasks already queued, then ends the thread and
  // joins it. Must not be called on this thread itself.
  void Stop();
  // True on this thread.
  bool IsCurrent() const;

 private:
  void Run();

  const cef_thread_id_t id_;

  // Guarded by mutex_.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> tasks_;
  bool stopping_ = false;

  // Set once in the constructor.
  std::thread thread_;
};

// The engine thread the caller runs on, or -1 for any other thread.
int CurrentEngineThread();

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_TASKTHREAD_H_
