// The messages a reader has handed on and their handler has not finished
// yet, bounded by the bytes of their text: a reader that would go beyond
// the bound waits until handlers catch up. Messages may carry a key (the
// page session of a screencast frame) under which they are counted too,
// so that a handler can tell whether a later message of its kind waits.
#ifndef WEB_ENGINE_CHROMIUM_MESSAGEWINDOW_H_
#define WEB_ENGINE_CHROMIUM_MESSAGEWINDOW_H_

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace chromium {

class MessageWindow {
 public:
  class Entry;
  // A message's place in the window: given back when its last copy goes, on
  // whichever thread that is. Outlived by the window.
  using Receipt = std::shared_ptr<const Entry>;

  explicit MessageWindow(size_t boundBytes) : boundBytes_(boundBytes) {}
  MessageWindow(const MessageWindow&) = delete;
  MessageWindow& operator=(const MessageWindow&) = delete;

  // The reader's thread. Waits while the window holds `boundBytes` or more:
  // a message larger than the bound still goes in, on its own. Empty once
  // the window is closed, at once for a reader that waits.
  Receipt Enter(size_t bytes, std::string key = {});
  // Any thread: the messages in the window under `key`.
  int HeldUnder(const std::string& key) const;
  size_t heldBytes() const;
  // Any thread: no message enters any more; a waiting reader returns.
  void Close();
  // Before a new reader starts: open and empty. Receipts of before give
  // nothing back to the new window.
  void Reset();

 private:
  void Leave(uint64_t generation, size_t bytes, const std::string& key);

  const size_t boundBytes_;

  // Guarded by mutex_.
  mutable std::mutex mutex_;
  std::condition_variable room_;
  size_t heldBytes_ = 0;
  std::map<std::string, int> heldUnder_;
  bool closed_ = false;
  uint64_t generation_ = 0;
};

class MessageWindow::Entry {
 public:
  Entry(MessageWindow& window, uint64_t generation, size_t bytes, std::string key)
      : window_(window), generation_(generation), bytes_(bytes), key_(std::move(key)) {}
  ~Entry() { window_.Leave(generation_, bytes_, key_); }
  Entry(const Entry&) = delete;
  Entry& operator=(const Entry&) = delete;

 private:
  MessageWindow& window_;
  const uint64_t generation_;
  const size_t bytes_;
  const std::string key_;
};

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_MESSAGEWINDOW_H_
