#ifndef WEB_TESTS_ENGINETHREADGATE_H_
#define WEB_TESTS_ENGINETHREADGATE_H_

#include <condition_variable>
#include <memory>
#include <mutex>

#include "WaitFor.h"
#include "include/cef_task.h"

namespace webtest {

// Holds an engine thread: what is posted to it after Close() runs only once
// Open() is called (or the generous bound passes, so that a faulty test
// cannot hang the engine). Open() runs at destruction at the latest.
class EngineThreadGate {
 public:
  EngineThreadGate() : state_(std::make_shared<State>()) {}
  ~EngineThreadGate() { Open(); }
  EngineThreadGate(const EngineThreadGate&) = delete;
  EngineThreadGate& operator=(const EngineThreadGate&) = delete;

  // False when the thread does not run.
  bool Close(CefThreadId thread) { return CefPostTask(thread, new HoldTask(state_)); }

  void Open() {
    {
      std::lock_guard<std::mutex> lock(state_->mutex);
      state_->open = true;
    }
    state_->changed.notify_all();
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
  };

  class HoldTask : public CefTask {
   public:
    explicit HoldTask(std::shared_ptr<State> state) : state_(std::move(state)) {}
    void Execute() override {
      std::unique_lock<std::mutex> lock(state_->mutex);
      WaitFor(lock, state_->changed, [this] { return state_->open; });
    }

   private:
    std::shared_ptr<State> state_;
    IMPLEMENT_REFCOUNTING(HoldTask);
  };

  std::shared_ptr<State> state_;
};

}  // namespace webtest

#endif  // WEB_TESTS_ENGINETHREADGATE_H_
