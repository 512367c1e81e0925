// Paths in the temporary directory that belong to this test process alone
// (each test case runs in a process of its own, several side by side).
#ifndef WEB_TESTS_TEMPPATH_H_
#define WEB_TESTS_TEMPPATH_H_

#include <filesystem>
#include <string>

#if defined(_WIN32)
#include <process.h>
#else
#include <unistd.h>
#endif

namespace webtest {

inline std::filesystem::path ProcessTempPath(const std::string& name) {
#if defined(_WIN32)
  const int pid = _getpid();
#else
  const int pid = static_cast<int>(getpid());
#endif
  return std::filesystem::temp_directory_path() / ("web-" + std::to_string(pid) + "-" + name);
}

}  // namespace webtest

#endif  // WEB_TESTS_TEMPPATH_H_
