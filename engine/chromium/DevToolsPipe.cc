#include "DevToolsPipe.h"

#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>

namespace chromium {

namespace {

constexpr size_t kReadChunk = 1 << 16;
constexpr int kWriteTimeoutSeconds = 5;

// Frames of one page supersede each other: they are counted per session.
std::string FrameSession(const Json& message) {
  if (TextAt(message, "method") != "Page.screencastFrame") return {};
  return StringAt(message, "sessionId");
}

}  // namespace

DevToolsPipe::~DevToolsPipe() { Close(); }

void DevToolsPipe::Open(int fd, int exitFd, MessageSink onMessage, ClosedSink onClosed) {
  fd_ = fd;
  exitFd_ = exitFd;
  onMessage_ = std::move(onMessage);
  onClosed_ = std::move(onClosed);
  broken_ = false;
  window_.Reset();
  // A browser that stops reading cannot hold a writer forever.
  timeval timeout{kWriteTimeoutSeconds, 0};
  setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
  reader_ = std::thread([this] { ReadLoop(); });
}

bool DevToolsPipe::Write(const Json& message) {
  if (broken_) return false;
  std::string text = Serialize(message);
  text.push_back('\0');
  std::lock_guard<std::mutex> lock(writeMutex_);
  if (fd_ < 0) return false;
  size_t sent = 0;
  while (sent < text.size()) {
    // MSG_NOSIGNAL: a browser that died must not take the host with it.
    ssize_t n = send(fd_, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      broken_ = true;
      shutdown(fd_, SHUT_RDWR);  // the reader sees the end and reports it
      return false;
    }
    sent += static_cast<size_t>(n);
  }
  return true;
}

void DevToolsPipe::Close() {
  if (fd_ < 0) return;
  broken_ = true;
  window_.Close();
  shutdown(fd_, SHUT_RDWR);  // a write under way returns at once
  if (reader_.joinable()) reader_.join();
  {
    // A writer that passed its check before `broken_` was set finds the
    // descriptor gone, rather than closed or given to another file.
    std::lock_guard<std::mutex> lock(writeMutex_);
    close(fd_);
    fd_ = -1;
  }
  if (exitFd_ >= 0) close(exitFd_);
  exitFd_ = -1;
}

void DevToolsPipe::ReadLoop() {
  pthread_setname_np(pthread_self(), "webengine-pipe");
  std::string buffer;
  size_t scanned = 0;
  char chunk[kReadChunk];
  for (;;) {
    pollfd entries[2] = {{fd_, POLLIN, 0}, {exitFd_, POLLIN, 0}};
    int ready = poll(entries, exitFd_ >= 0 ? 2 : 1, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0 || (exitFd_ >= 0 && entries[1].revents)) break;
    ssize_t n = recv(fd_, chunk, sizeof(chunk), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    buffer.append(chunk, static_cast<size_t>(n));
    if (!DeliverComplete(buffer, scanned)) break;
  }
  broken_ = true;
  if (onClosed_) onClosed_();
}

bool DevToolsPipe::DeliverComplete(std::string& buffer, size_t& scanned) {
  size_t start = 0;
  for (size_t end = buffer.find('\0', scanned); end != std::string::npos; end = buffer.find('\0', start)) {
    const size_t length = end - start;
    Json message = ParseMessage(std::string_view(buffer).substr(start, length));
    start = end + 1;
    if (!message.is_object()) continue;
    MessageWindow::Receipt receipt = window_.Enter(length, FrameSession(message));
    if (!receipt) return false;
    onMessage_(std::move(message), std::move(receipt));
  }
  buffer.erase(0, start);
  scanned = buffer.size();
  return true;
}

}  // namespace chromium
