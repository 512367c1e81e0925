// Tasks and the engine's named threads.
#ifndef CEF_INCLUDE_CEF_TASK_H_
#define CEF_INCLUDE_CEF_TASK_H_

#include "include/cef_base.h"

class CefTask : public virtual CefBase {
 public:
  virtual void Execute() = 0;
};

// True when the calling thread is the engine thread `threadId`.
CEF_EXPORT bool CefCurrentlyOn(CefThreadId threadId);
// Queues `task` on the engine thread `threadId`; false when that thread does
// not run (the engine is not initialised, or has shut down).
CEF_EXPORT bool CefPostTask(CefThreadId threadId, CefRefPtr<CefTask> task);

#endif  // CEF_INCLUDE_CEF_TASK_H_
