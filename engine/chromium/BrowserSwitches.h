// The command line the browser is started with.
#ifndef WEB_ENGINE_CHROMIUM_BROWSERSWITCHES_H_
#define WEB_ENGINE_CHROMIUM_BROWSERSWITCHES_H_

#include <string>
#include <vector>

namespace chromium {

struct LaunchOptions {
  std::string profileDir;
  bool noSandbox = false;
  bool logging = false;  // the browser's own log on its standard error
};

// Switches that put the protocol on fds 3 and 4, keep the browser off the
// network by itself and make its frames reproducible.
std::vector<std::string> BrowserSwitches(const LaunchOptions& options);

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_BROWSERSWITCHES_H_
