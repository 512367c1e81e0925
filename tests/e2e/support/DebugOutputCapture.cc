/*
 * Points standard error at a pipe and keeps the real one in original_. A reader thread cuts what
 * arrives into lines, offers each to take_ and writes the refused ones to original_. Teardown
 * order matters: restoring standard error ends the pipe, the reader drains it and is joined, and
 * only then may original_ be closed, since the reader writes to it.
 */
#include "DebugOutputCapture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#include <sanitizer/common_interface_defs.h>
#define WEB_SANITIZER_REPORTS 1
#endif

namespace e2e {

DebugOutputCapture::DebugOutputCapture(LineTaker take) : take_(std::move(take)) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  std::fflush(stderr);
  original_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (original_ < 0 || dup2(ends[1], STDERR_FILENO) < 0) {
    close(ends[0]);
    close(ends[1]);
    return;
  }
  // Leaves STDERR_FILENO as this process's only write end. With this one open too, the reader
  // would never see the pipe end.
  close(ends[1]);
#ifdef WEB_SANITIZER_REPORTS
  // A sanitizer's report must not die with this process in the pipe.
  __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<intptr_t>(original_)));
#endif
  reader_ = std::thread([this, from = ends[0]] { ReadLoop(from); });
}

DebugOutputCapture::~DebugOutputCapture() {
  if (original_ < 0) return;
  std::fflush(stderr);
  // The pipe's last writer goes: the reader sees its end.
  dup2(original_, STDERR_FILENO);
#ifdef WEB_SANITIZER_REPORTS
  __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<intptr_t>(STDERR_FILENO)));
#endif
  if (reader_.joinable()) reader_.join();
  close(original_);
}

void DebugOutputCapture::Forward(std::string_view text) const {
  while (!text.empty()) {
    ssize_t n = write(original_, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<size_t>(n));
  }
}

void DebugOutputCapture::ReadLoop(int from) {
  std::string pending;
  char chunk[1 << 16];
  for (;;) {
    ssize_t n = read(from, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    pending.append(chunk, static_cast<size_t>(n));
    size_t start = 0;
    for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n', start)) {
      std::string_view line(pending.data() + start, end - start);
      if (!take_(line)) Forward(std::string_view(pending.data() + start, end - start + 1));
      start = end + 1;
    }
    // Keeps an unfinished line for the next read: after "ab\ncd", "ab" has been offered and "cd"
    // waits.
    pending.erase(0, start);
  }
  // Text left without a line end is passed on without being offered to take_.
  Forward(pending);
  close(from);
}

}  // namespace e2e
