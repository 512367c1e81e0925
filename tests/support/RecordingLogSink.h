#ifndef WEB_TESTS_RECORDINGLOGSINK_H_
#define WEB_TESTS_RECORDINGLOGSINK_H_

#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "web/LogSink.h"

namespace webtest {

// A host's log sink that records every line it is handed.
class RecordingLogSink : public web::LogSink {
 public:
  struct Line {
    int level;
    std::string text;      // up to the text's NUL
    int length;            // as the library passed it
    std::thread::id thread;
  };

  // Runs inside every call, after the line is recorded.
  void SetDuringCall(std::function<void(const Line&)> action) {
    std::lock_guard<std::mutex> lock(mutex_);
    duringCall_ = std::move(action);
  }

  void Log(int level, const char* text, int length) override {
    Line line{level, text ? text : "<null>", length, std::this_thread::get_id()};
    std::function<void(const Line&)> action;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      lines_.push_back(line);
      action = duringCall_;
    }
    if (action) action(line);
  }

  std::vector<Line> Lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Line& line : Lines()) texts.push_back(line.text);
    return texts;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  std::function<void(const Line&)> duringCall_;
};

}  // namespace webtest

#endif  // WEB_TESTS_RECORDINGLOGSINK_H_
