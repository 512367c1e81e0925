#include "EngineLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace chromium {

namespace {

// As the browser marks its own lines in the same file: date and time, then
// severity and where the line comes from.
std::string Prefix(const char* severity) {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  long micros = static_cast<long>(
      std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000);
  std::tm parts{};
  localtime_r(&seconds, &parts);
  char prefix[96];
  std::snprintf(prefix, sizeof prefix, "[%02d%02d/%02d%02d%02d.%06ld:%s:engine] ", parts.tm_mon + 1, parts.tm_mday,
                parts.tm_hour, parts.tm_min, parts.tm_sec, micros, severity);
  return prefix;
}

}  // namespace

EngineLog& EngineLog::Instance() {
  static EngineLog* log = new EngineLog();
  return *log;
}

void EngineLog::Configure(const std::string& file, cef_log_severity_t severity) {
  // The default severity is the browser's own, which logs errors.
  bool errorsLogged = severity != LOGSEVERITY_DISABLE && severity <= LOGSEVERITY_ERROR;
  std::lock_guard<std::mutex> lock(mutex_);
  file_ = errorsLogged ? file : std::string();
}

void EngineLog::Error(const std::string& text) {
  std::string line = Prefix("ERROR") + text + "\n";
  std::lock_guard<std::mutex> lock(mutex_);
  if (file_.empty()) return;
  // Opened for each line: errors are rare, and the browser appends to the
  // same file in between.
  int fd = open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  ssize_t written = write(fd, line.data(), line.size());
  (void)written;  // a log that cannot be written has nowhere to say so
  close(fd);
}

}  // namespace chromium
