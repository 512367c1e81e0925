// A named engine thread that runs queued tasks one after another, in the
// order they were posted.
#ifndef WEB_ENGINE_CHROMIUM_TASKTHREAD_H_
#define WEB_ENGINE_CHROMIUM_TASKTHREAD_H_

#include <chrono>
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

  // Long enough for the work of an engine that keeps up with its browser;
  // a backlog beyond it would only keep Shutdown from returning.
  static constexpr std::chrono::milliseconds kDrainBound{1000};

  // Any thread. False once the thread has been asked to stop.
  bool Post(Task task);
  // Host thread. Runs the tasks already queued for at most `drainBound`,
  // drops those still queued then (they are released on this thread, not
  // run), ends the thread and joins it. Must not be called on this thread
  // itself.
  void Stop(std::chrono::milliseconds drainBound = kDrainBound);

  // True on this thread.
  bool IsCurrent() const;

 private:
  void Run();
  // With the lock held: the next task to run, or an empty one when the
  // thread is to end. Past the drain deadline the queue moves to `dropped`.
  Task NextTask(std::unique_lock<std::mutex>& lock, std::deque<Task>& dropped);

  const cef_thread_id_t id_;

  // Guarded by mutex_.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> tasks_;
  bool stopping_ = false;
  std::chrono::steady_clock::time_point drainDeadline_;

  // Set once in the constructor.
  std::thread thread_;
};

// The engine thread the caller runs on, or -1 for any other thread.
int CurrentEngineThread();

// For the assertions of what runs on the UI thread only.
inline bool OnUiThread() { return CurrentEngineThread() == TID_UI; }

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_TASKTHREAD_H_
