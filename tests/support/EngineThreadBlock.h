#ifndef WEB_TESTS_ENGINETHREADBLOCK_H_
#define WEB_TESTS_ENGINETHREADBLOCK_H_

#include <thread>

#include "Gate.h"
#include "scripted/ScriptedEngine.h"

namespace webtest {

// Holds an engine thread inside one task until released, so that a test can
// queue work behind it and know the order in which the thread will run it.
class EngineThreadBlock {
 public:
  explicit EngineThreadBlock(CefThreadId thread)
      : runner_([this, thread] {
          scripted::RunOn(thread, [this] {
            held_.Open();
            released_.WaitOpen();
          });
        }) {}
  ~EngineThreadBlock() {
    Release();
    runner_.join();
  }
  EngineThreadBlock(const EngineThreadBlock&) = delete;
  EngineThreadBlock& operator=(const EngineThreadBlock&) = delete;

  // Waits until the engine thread is inside the block.
  bool WaitUntilHeld() { return held_.WaitOpen(); }
  void Release() { released_.Open(); }

 private:
  Gate held_;
  Gate released_;
  std::thread runner_;  // last: it uses the gates
};

}  // namespace webtest

#endif  // WEB_TESTS_ENGINETHREADBLOCK_H_
