// The protocol connection: NUL-delimited JSON messages over the socket whose
// other end the browser holds as fds 3 and 4. A reader thread of its own
// splits and parses what arrives.
#ifndef WEB_ENGINE_CHROMIUM_DEVTOOLSPIPE_H_
#define WEB_ENGINE_CHROMIUM_DEVTOOLSPIPE_H_

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "Json.h"

namespace chromium {

class DevToolsPipe {
 public:
  // Both run on the reader thread.
  using MessageSink = std::function<void(Json message)>;
  using ClosedSink = std::function<void()>;

  DevToolsPipe() = default;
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
  // Host thread: ends the connection and joins the reader.
  void Close();
  bool broken() const { return broken_.load(); }

 private:
  void ReadLoop();
  void DeliverComplete(std::string& buffer, size_t& scanned);

  // Set by Open before the reader starts.
  int fd_ = -1;
  int exitFd_ = -1;
  MessageSink onMessage_;
  ClosedSink onClosed_;
  std::thread reader_;

  std::mutex writeMutex_;  // one message at a time on the socket
  std::atomic<bool> broken_{false};
};

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_DEVTOOLSPIPE_H_
