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

void TaskThread::Stop() {
  assert(!IsCurrent());
  {
    std::lock_guard<std::mutex> lock(mutex_);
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
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      if (tasks_.empty()) return;  // stopping, and everything queued has run
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
    // The task (and whatever it captured) is released here, on this thread.
  }
}

}  // namespace chromium
