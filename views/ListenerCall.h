#ifndef WEB_VIEWS_LISTENERCALL_H_
#define WEB_VIEWS_LISTENERCALL_H_

#include <atomic>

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
// when the view has no listener.
class ListenerCalls::Scope {
 public:
  explicit Scope(ListenerCalls& calls);
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  explicit operator bool() const { return listener_ != nullptr; }
  ViewListener* operator->() const { return listener_; }
  ViewListener* get() const { return listener_; }

 private:
  friend class ListenerCalls;
  ListenerCalls& calls_;
  ViewListener* listener_;
  const Scope* outer_;  // the calling thread's enclosing scope, if any
};

}  // namespace web

#endif  // WEB_VIEWS_LISTENERCALL_H_
