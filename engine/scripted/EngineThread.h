#ifndef SCRIPTED_ENGINETHREAD_H_
#define SCRIPTED_ENGINETHREAD_H_

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace scripted {

// One named engine thread with its task queue.
class EngineThread {
 public:
  typedef std::function<void()> Task;

  ~EngineThread() { Stop(); }

  void Start();
  // Runs what is queued, then ends the thread. Tasks posted afterwards are
  // refused.
  void Stop();
  // False when the thread does not run.
  bool Post(Task task);
  bool IsCurrent() const { return std::this_thread::get_id() == id_; }
  std::thread::id Id() const { return id_; }
  // True when no task waits to run; asked by a task of this thread, it
  // means the thread has nothing else to do.
  bool HasNothingQueued() const;

 private:
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> queue_;
  bool accepting_ = false;
  bool stopping_ = false;
  std::thread thread_;
  std::thread::id id_;
};

}  // namespace scripted

#endif  // SCRIPTED_ENGINETHREAD_H_
