// The browser's process: started from the launcher with the protocol socket
// on fds 3 and 4, in a process group of its own so that it and every helper
// it starts can be ended together.
#ifndef WEB_ENGINE_CHROMIUM_BROWSERPROCESS_H_
#define WEB_ENGINE_CHROMIUM_BROWSERPROCESS_H_

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace chromium {

class BrowserProcess {
 public:
  BrowserProcess() = default;
  ~BrowserProcess();
  BrowserProcess(const BrowserProcess&) = delete;
  BrowserProcess& operator=(const BrowserProcess&) = delete;

  // Starts `program` with `args`; `protocolFd` becomes its fds 3 and 4, and
  // no other descriptor of this process is open in it. The browser's
  // standard output and error go to `logFile`, or nowhere when it is empty.
  // False when the process cannot be started.
  bool Start(const std::string& program, const std::vector<std::string>& args, int protocolFd,
             const std::string& logFile);
  // True once the browser process has exited and been reaped.
  bool WaitForExit(std::chrono::milliseconds timeout);
  // Ends the browser (after `grace`, by force) and every process left in its
  // group; every wait is bounded.
  void Terminate(std::chrono::milliseconds grace);
  bool running() const { return pid_ > 0; }
  // A new descriptor, the caller's, that becomes readable when the browser
  // exits; -1 when the kernel has none to give.
  int OpenExitFd() const;

 private:
  bool Reap(bool block);
  void KillGroup();

  pid_t pid_ = -1;
  pid_t group_ = -1;
};

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_BROWSERPROCESS_H_
