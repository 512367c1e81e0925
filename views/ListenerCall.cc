#include "ListenerCall.h"

#include <thread>

namespace web {

int ListenerCalls::CallsOnThisThread() const {
  int count = 0;
  for (const Scope* scope = Scope::innermostOnThisThread; scope; scope = scope->outer_) {
    if (&scope->calls_ == this) ++count;
  }
  return count;
}

void ListenerCalls::Clear() {
  listener_.store(nullptr, std::memory_order_seq_cst);
}

void ListenerCalls::ClearAndWait() {
  Clear();
  const int own = CallsOnThisThread();
  // The count is read sequentially consistent too: an acquire load may be
  // ordered before the store above, and then miss a caller that counted
  // itself in and still read the old listener.
  while (inFlight_.load(std::memory_order_seq_cst) > own) std::this_thread::yield();
}

}  // namespace web
