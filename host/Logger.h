#ifndef WEB_HOST_LOGGER_H_
#define WEB_HOST_LOGGER_H_

#include <cstdarg>

#include "web/LogSink.h"

namespace web {

// The process-wide log. Each line is formatted into a fixed buffer (at most
// 4095 characters) and goes to the installed sink or, without one, to
// standard output with a level prefix and to the debugger output. Unguarded:
// calls that log or install a sink must not overlap.
class Logger {
 public:
  Logger() : sink_(nullptr) {}
  ~Logger() { sink_ = nullptr; }

  static Logger& Instance();

  // The earlier sink is neither told nor destroyed; null restores the
  // default output.
  void SetSink(LogSink* sink) { sink_ = sink; }

  void Log(LogLevel level, const char* format, ...) __attribute__((format(printf, 3, 4)));
  void LogV(LogLevel level, const char* format, va_list values);

 private:
  LogSink* sink_;  // borrowed
};

// The library's own sink: the output of a Logger without a sink.
class DefaultLogSink : public LogSink {
 public:
  void Log(int level, const char* text, int length) override;
};

}  // namespace web

#endif  // WEB_HOST_LOGGER_H_
