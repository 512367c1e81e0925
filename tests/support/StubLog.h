// The log that the engine's companion stubs keep: each appends
// "load <name>" when it is loaded and "unload <name>" when it is unloaded
// to the file that WEB_STUB_LOG names.
#ifndef WEB_TESTS_STUBLOG_H_
#define WEB_TESTS_STUBLOG_H_

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "TempPath.h"

namespace webtest {

// The process's own stub log, in the temporary directory; it starts empty.
class StubLog {
 public:
  StubLog() : path_(ProcessTempPath("stub-log")) {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
    const std::string setting = "WEB_STUB_LOG=" + path_.string();
#if defined(_WIN32)
    _putenv(setting.c_str());
#else
    setenv("WEB_STUB_LOG", path_.c_str(), 1);
#endif
  }
  ~StubLog() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  StubLog(const StubLog&) = delete;
  StubLog& operator=(const StubLog&) = delete;

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::ifstream file(path_);
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace webtest

#endif  // WEB_TESTS_STUBLOG_H_
