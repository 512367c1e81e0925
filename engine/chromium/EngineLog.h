// The engine's own log: lines appended to the log file of the settings, the
// file where the browser's output goes too, at the severities the settings
// let through. Nothing is written while logging is disabled.
#ifndef WEB_ENGINE_CHROMIUM_ENGINELOG_H_
#define WEB_ENGINE_CHROMIUM_ENGINELOG_H_

#include <mutex>
#include <string>

#include "include/internal/cef_types.h"

namespace chromium {

class EngineLog {
 public:
  // Never destroyed: engine threads may still log while the process exits.
  static EngineLog& Instance();

  // Host thread, before the engine threads start. An empty `file` writes
  // nothing.
  void Configure(const std::string& file, cef_log_severity_t severity);
  // Any thread. One line at error severity.
  void Error(const std::string& text);

 private:
  EngineLog() = default;

  std::mutex mutex_;  // one line at a time, and none while reconfigured
  std::string file_;  // guarded by mutex_; empty while errors are not logged
};

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_ENGINELOG_H_
