#ifndef WEB_TESTS_RECORDINGLISTENER_H_
#define WEB_TESTS_RECORDINGLISTENER_H_

#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "WaitFor.h"
#include "web/ViewListener.h"

namespace webtest {

// A host's listener that records every call with the thread it came on.
class RecordingListener : public web::ViewListener {
 public:
  enum class Kind { Paint, FrameText, AddressChange, CursorChange, Popup };

  struct Call {
    Kind kind;
    std::thread::id thread;
    std::string text;  // frame text, address, popup url
    int width = 0, height = 0;
    uint32_t firstPixel = 0;  // BGRA as one little-endian word
    HCURSOR cursor = nullptr;
  };

  // What OnPopup answers.
  void SetPopupAnswer(bool handled) {
    std::lock_guard<std::mutex> lock(mutex_);
    popupAnswer_ = handled;
  }
  // Runs inside every call, after it is recorded (to block, close, ...).
  void SetDuringCall(std::function<void(const Call&)> action) {
    std::lock_guard<std::mutex> lock(mutex_);
    duringCall_ = std::move(action);
  }

  void OnPaint(const void* buffer, int width, int height) override {
    Call call{Kind::Paint, std::this_thread::get_id()};
    call.width = width;
    call.height = height;
    if (buffer && width > 0 && height > 0) std::memcpy(&call.firstPixel, buffer, sizeof call.firstPixel);
    Record(call);
  }
  void OnFrameText(const char* text) override { Record(Text(Kind::FrameText, text)); }
  void OnAddressChange(const char* url) override { Record(Text(Kind::AddressChange, url)); }
  void OnCursorChange(HCURSOR cursor) override {
    Call call{Kind::CursorChange, std::this_thread::get_id()};
    call.cursor = cursor;
    Record(call);
  }
  bool OnPopup(const char* url) override {
    Record(Text(Kind::Popup, url));
    std::lock_guard<std::mutex> lock(mutex_);
    return popupAnswer_;
  }

  std::vector<Call> Calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
  }
  std::vector<Call> CallsOf(Kind kind) const {
    std::vector<Call> matching;
    for (const Call& call : Calls()) {
      if (call.kind == kind) matching.push_back(call);
    }
    return matching;
  }
  std::vector<std::string> TextsOf(Kind kind) const {
    std::vector<std::string> texts;
    for (const Call& call : CallsOf(kind)) texts.push_back(call.text);
    return texts;
  }
  // Waits until at least `count` calls of `kind` have been recorded.
  bool WaitForCalls(Kind kind, size_t count, std::chrono::milliseconds timeout = kEngineTimeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    return WaitFor(lock, changed_, [&] { return CountLocked(kind) >= count; }, timeout);
  }

 private:
  static Call Text(Kind kind, const char* text) {
    Call call{kind, std::this_thread::get_id()};
    call.text = text ? text : "<null>";
    return call;
  }
  size_t CountLocked(Kind kind) const {
    size_t count = 0;
    for (const Call& call : calls_) count += call.kind == kind;
    return count;
  }
  void Record(const Call& call) {
    std::function<void(const Call&)> action;
    {
      // Notified under the lock, so a waiter that returns and ends the
      // listener cannot do so while this call still touches it.
      std::lock_guard<std::mutex> lock(mutex_);
      calls_.push_back(call);
      action = duringCall_;
      changed_.notify_all();
    }
    if (action) action(call);
  }

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Call> calls_;
  bool popupAnswer_ = false;
  std::function<void(const Call&)> duringCall_;
};

}  // namespace webtest

#endif  // WEB_TESTS_RECORDINGLISTENER_H_
