#ifndef WEB_VIEWS_LISTENERCALL_H_
#define WEB_VIEWS_LISTENERCALL_H_

#include <atomic>

#include "platform/ThreadLocal.h"
#include "web/ViewListener.h"

namespace web {

// Tracks the listener calls of one view so that the view's close can wait
// until none is running, without a lock on the calling side: a caller
// counts itself in and then reads the listener; the closer clears the
// listener and then reads the count. With both sides sequentially
// consistent, either the caller sees no listener or the closer sees the
// call and waits for it.
class ListenerCalls {
 public:
  explicit ListenerCalls(ViewListener* listener) : listener_(listener) {}

  class Scope;

  // Any thread: clears the listener; calls that already read it go on.
  void Clear();

  // Clears the listener, then waits until every call that read it has
  // returned, except the calling thread's own calls, which would otherwise
  // wait for themselves.
  void ClearAndWait();

 private:
  friend class Scope;
  int CallsOnThisThread() const;

  std::atomic<ViewListener*> listener_;
  std::atomic<int> inFlight_{0};
};

// One listener call: holds the listener read for its whole length. Empty
// when the view has no listener. Defined here, so that an engine callback
// runs the guard without calls of its own: on the paint path the guard is
// most of the library's cost.
class ListenerCalls::Scope {
 public:
  explicit Scope(ListenerCalls& calls)
      : calls_(calls), listener_(nullptr), innermost_(&innermostOnThisThread), outer_(*innermost_) {
    calls_.inFlight_.fetch_add(1, std::memory_order_seq_cst);
    listener_ = calls_.listener_.load(std::memory_order_seq_cst);
    *innermost_ = this;
  }
  ~Scope() {
    *innermost_ = outer_;
    calls_.inFlight_.fetch_sub(1, std::memory_order_release);
  }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  explicit operator bool() const { return listener_ != nullptr; }
  ViewListener* operator->() const { return listener_; }
  ViewListener* get() const { return listener_; }

 private:
  friend class ListenerCalls;
  // The innermost listener call running on this thread.
  static inline PLATFORM_HOT_THREAD_LOCAL const Scope* innermostOnThisThread = nullptr;

  ListenerCalls& calls_;
  ViewListener* listener_;
  // The calling thread's slot of its innermost scope, looked up once: a
  // scope starts and ends on the thread whose stack holds it.
  const Scope** const innermost_;
  const Scope* outer_;  // the calling thread's enclosing scope, if any
};

}  // namespace web

#endif  // WEB_VIEWS_LISTENERCALL_H_
