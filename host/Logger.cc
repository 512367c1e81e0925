#include "Logger.h"

#include <cstdio>

#include "platform/Win32Api.h"

namespace web {

namespace {

constexpr int kLineBufferSize = 4096;

const char* PrefixFormat(int level) {
  switch (level) {
    case Warning: return "[WARNING] %s";
    case Error: return "[ERROR] %s";
    default: return "[INFO] %s";
  }
}

// The line is only ever an argument, never a format, so a "%" in it prints
// as it is.
void WriteDefault(int level, const char* line) {
  std::printf(PrefixFormat(level), line);
  std::printf("\n");
  OutputDebugStringA(line);
  OutputDebugStringA("\n");
}

// Lives as long as the library is loaded.
[[maybe_unused]] DefaultLogSink defaultLogSink;

}  // namespace

Logger& Logger::Instance() {
  static Logger instance;
  return instance;
}

void Logger::Log(LogLevel level, const char* format, ...) {
  va_list values;
  va_start(values, format);
  LogV(level, format, values);
  va_end(values);
}

void Logger::LogV(LogLevel level, const char* format, va_list values) {
  char line[kLineBufferSize];
  int formatted = std::vsnprintf(line, sizeof line, format, values);
  if (formatted < 0) {
    line[0] = '\0';
    formatted = 0;
  }
  const int length = formatted < kLineBufferSize ? formatted : kLineBufferSize - 1;
  if (sink_) {
    sink_->Log(level, line, length);
    return;
  }
  WriteDefault(level, line);
}

void DefaultLogSink::Log(int level, const char* text, int length) {
  WriteDefault(level, text);
}

}  // namespace web
