#ifndef WEB_LOGSINK_H_
#define WEB_LOGSINK_H_

namespace web {

typedef int LogLevel;
constexpr LogLevel Info = 0;
constexpr LogLevel Warning = 1;
constexpr LogLevel Error = 2;

// Receives the library's log lines once installed with SetLogSink, on the
// thread of the operation that logs.
class LogSink {
 public:
  virtual ~LogSink() {}
  // `text` is NUL-terminated, without prefix or line end, at most 4095
  // characters; valid only during the call.
  virtual void Log(int level, const char* text, int length) = 0;
};

}  // namespace web

#endif  // WEB_LOGSINK_H_
