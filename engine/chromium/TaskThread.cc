/*
 * Runs queued tasks on a thread that starts in the constructor. Post appends under the mutex, and
 * Run takes tasks from the front through NextTask and runs them unlocked, so a task may itself
 * call Post. Stop refuses further tasks, sets the drain deadline and joins.
 */
#include "TaskThread.h"

#include <pthread.h>

#include <cassert>

namespace chromium {

namespace {
thread_local int currentEngineThread = -1;
}  // namespace

int CurrentEngineThread() { return currentEngineThread; }

TaskThread::TaskThread(cef_thread_id_t id) : id_(id), thread_([this] { Run(); }) {}

TaskThread::~TaskThread() { Stop(); }

bool TaskThread::Post(Task task) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (stopping_) return false;
  tasks_.push_back(std::move(task));
  wake_.notify_one();
  return true;
}

void TaskThread::Stop(std::chrono::milliseconds drainBound) {
  assert(!IsCurrent());
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only the first call sets the deadline, so the destructor's call after an earlier Stop
    // extends nothing.
    if (!stopping_) drainDeadline_ = std::chrono::steady_clock::now() + drainBound;
    stopping_ = true;
    wake_.notify_one();
  }
  if (thread_.joinable()) thread_.join();
}

bool TaskThread::IsCurrent() const { return thread_.get_id() == std::this_thread::get_id(); }

void TaskThread::Run() {
  currentEngineThread = id_;
  // Named for debuggers and process listings.
  pthread_setname_np(pthread_self(), id_ == TID_UI ? "webengine-ui" : id_ == TID_IO ? "webengine-io" : "webengine");
  for (;;) {
    Task task;
    // Declared outside the locked block, so that a captured object whose destructor calls Post
    // does not lock mutex_ twice.
    std::deque<Task> dropped;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      task = NextTask(lock, dropped);
    }
    // Tasks, and whatever they captured, are released here, on this thread,
    // whether they ran or were dropped.
    if (!task) return;
    task();
  }
}

TaskThread::Task TaskThread::NextTask(std::unique_lock<std::mutex>& lock, std::deque<Task>& dropped) {
  wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
  // Checked only between tasks: with a bound of 1000 ms, a task begun at 900 that takes 300 still
  // finishes, and Stop waits for it.
  if (stopping_ && std::chrono::steady_clock::now() >= drainDeadline_) tasks_.swap(dropped);
  if (tasks_.empty()) return {};  // stopping, and nothing queued is to run
  Task task = std::move(tasks_.front());
  tasks_.pop_front();
  return task;
}

}  // namespace chromium
