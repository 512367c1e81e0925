#include "ListenerCall.h"

#include <thread>

namespace web {

namespace {
// The innermost listener call running on this thread.
thread_local const ListenerCalls::Scope* innermostScope = nullptr;
}  // namespace

ListenerCalls::Scope::Scope(ListenerCalls& calls)
    : calls_(calls), listener_(nullptr), outer_(innermostScope) {
  calls_.inFlight_.fetch_add(1, std::memory_order_seq_cst);
  listener_ = calls_.listener_.load(std::memory_order_seq_cst);
  innermostScope = this;
}

ListenerCalls::Scope::~Scope() {
  innermostScope = outer_;
  calls_.inFlight_.fetch_sub(1, std::memory_order_release);
}

int ListenerCalls::CallsOnThisThread() const {
  int count = 0;
  for (const Scope* scope = innermostScope; scope; scope = scope->outer_) {
    if (&scope->calls_ == this) ++count;
  }
  return count;
}

void ListenerCalls::ClearAndWait() {
  listener_.store(nullptr, std::memory_order_seq_cst);
  const int own = CallsOnThisThread();
  // The count is read sequentially consistent too: an acquire load may be
  // ordered before the store above, and then miss a caller that counted
  // itself in and still read the old listener.
  while (inFlight_.load(std::memory_order_seq_cst) > own) std::this_thread::yield();
}

}  // namespace web
