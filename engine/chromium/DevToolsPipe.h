// The protocol connection: NUL-delimited JSON messages over the socket whose
// other end the browser holds as fds 3 and 4. A reader thread of its own
// splits and parses what arrives, and hands each message on with a receipt
// that its handler keeps until it is done with it. While the messages
// handed on and not yet done take `heldBound` bytes of text or more, the
// reader reads nothing (the browser waits to write): a host slower than
// its pages holds a bounded backlog, and the browser the rest.
#ifndef WEB_ENGINE_CHROMIUM_DEVTOOLSPIPE_H_
#define WEB_ENGINE_CHROMIUM_DEVTOOLSPIPE_H_

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "Json.h"
#include "MessageWindow.h"

namespace chromium {

class DevToolsPipe {
 public:
  // Both run on the reader thread.
  using MessageSink = std::function<void(Json message, MessageWindow::Receipt receipt)>;
  using ClosedSink = std::function<void()>;

  // A large view's frame or two, or some 1500 console messages of 1 KiB: a
  // backlog that a UI thread that keeps up works through in a moment. Parsed,
  // messages take up to about three times their text.
  static constexpr size_t kHeldBound = 2u << 20;

  explicit DevToolsPipe(size_t heldBound = kHeldBound) : window_(heldBound) {}
  ~DevToolsPipe();
  DevToolsPipe(const DevToolsPipe&) = delete;
  DevToolsPipe& operator=(const DevToolsPipe&) = delete;

  // Takes `fd` and starts reading. Messages that are not JSON objects are
  // dropped; `onClosed` runs once when the browser's end goes away, or when
  // `exitFd` (taken too, may be -1) becomes readable: the browser's helper
  // processes may hold the socket open after the browser itself has died.
  void Open(int fd, int exitFd, MessageSink onMessage, ClosedSink onClosed);
  // Any thread. False when the connection is broken; a write that the
  // browser does not take within a few seconds breaks it.
  bool Write(const Json& message);
  // Host thread: ends the connection, a reader that waits for room too,
  // joins the reader and closes the socket once no write can reach it.
  void Close();
  bool broken() const { return broken_.load(); }
  // Any thread, while a screencast frame of `session` is being handled:
  // whether a later frame of that page has been handed on too.
  bool NewerFrameHeld(const std::string& session) const { return window_.HeldUnder(session) > 1; }

 private:
  void ReadLoop();
  // False once the window has closed.
  bool DeliverComplete(std::string& buffer, size_t& scanned);

  // Set by Open before the reader starts.
  int exitFd_ = -1;
  MessageSink onMessage_;
  ClosedSink onClosed_;
  std::thread reader_;

  // Written by Open and, under writeMutex_, by Close once the reader has
  // ended; read by the reader and under writeMutex_.
  int fd_ = -1;
  std::mutex writeMutex_;  // one message at a time on the socket
  std::atomic<bool> broken_{false};
  MessageWindow window_;
};

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_DEVTOOLSPIPE_H_
