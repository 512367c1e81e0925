/*
 * Makes a reader wait while too many bytes are still being handled. Enter adds a message to the
 * counts, and the end of its receipt calls Leave, which takes it out and wakes the reader. The
 * counts change only under mutex_.
 */
#include "MessageWindow.h"

namespace chromium {

MessageWindow::Receipt MessageWindow::Enter(size_t bytes, std::string key) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Tested before adding: with a bound of 100 and 90 held, 50 more enter, and the next waits until
  // fewer than 100 remain.
  room_.wait(lock, [this] { return closed_ || heldBytes_ < boundBytes_; });
  if (closed_) return nullptr;
  heldBytes_ += bytes;
  if (!key.empty()) ++heldUnder_[key];
  return std::make_shared<const Entry>(*this, generation_, bytes, std::move(key));
}

void MessageWindow::Leave(uint64_t generation, size_t bytes, const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Reset has zeroed the counts since; subtracting an older receipt would wrap heldBytes_ below
  // zero.
  if (generation != generation_) return;
  heldBytes_ -= bytes;
  if (!key.empty()) {
    auto it = heldUnder_.find(key);
    if (--it->second == 0) heldUnder_.erase(it);
  }
  room_.notify_all();
}

int MessageWindow::HeldUnder(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = heldUnder_.find(key);
  return it == heldUnder_.end() ? 0 : it->second;
}

size_t MessageWindow::heldBytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return heldBytes_;
}

void MessageWindow::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  closed_ = true;
  room_.notify_all();
}

void MessageWindow::Reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++generation_;
  heldBytes_ = 0;
  heldUnder_.clear();
  closed_ = false;
}

}  // namespace chromium
