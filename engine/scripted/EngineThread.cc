#include "EngineThread.h"

namespace scripted {

void EngineThread::Start() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (thread_.joinable()) return;
  accepting_ = true;
  stopping_ = false;
  thread_ = std::thread([this] { Run(); });
  id_ = thread_.get_id();
}

void EngineThread::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!thread_.joinable()) return;
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  thread_ = std::thread();
  id_ = std::thread::id();
}

bool EngineThread::Post(Task task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!accepting_) return false;
    queue_.push_back(std::move(task));
  }
  wake_.notify_one();
  return true;
}

bool EngineThread::HasNothingQueued() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.empty();
}

void EngineThread::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) break;  // stopping, and everything queued has run
    Task task = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    task();
    task = nullptr;  // what the task held goes on this thread
    lock.lock();
  }
  accepting_ = false;
}

}  // namespace scripted
