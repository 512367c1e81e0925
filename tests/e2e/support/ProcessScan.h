// The processes this test process started, directly or through others, as
// /proc shows them.
#ifndef WEB_TESTS_E2E_PROCESSSCAN_H_
#define WEB_TESTS_E2E_PROCESSSCAN_H_

#include <sys/types.h>

#include <string>
#include <vector>

namespace e2e {

struct ProcessInfo {
  pid_t pid = 0;
  std::string commandLine;  // arguments joined by blanks
};

// Live (not zombie) descendants of this process.
std::vector<ProcessInfo> Descendants();
// The browser's main process among them (the shell without --type=).
ProcessInfo FindBrowserProcess();
// Whether `pid` is alive and not a zombie.
bool IsAlive(pid_t pid);
// The value of a "--name=value" switch in `commandLine`.
std::string SwitchValue(const std::string& commandLine, const std::string& name);

}  // namespace e2e

#endif  // WEB_TESTS_E2E_PROCESSSCAN_H_
