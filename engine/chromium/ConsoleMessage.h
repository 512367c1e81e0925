// A page's console output as the display handler receives it.
#ifndef WEB_ENGINE_CHROMIUM_CONSOLEMESSAGE_H_
#define WEB_ENGINE_CHROMIUM_CONSOLEMESSAGE_H_

#include <string>

#include "Json.h"

namespace chromium {

struct ConsoleMessage {
  std::string text;
  std::string source;
  int line = 0;
};

// From Runtime.consoleAPICalled: the arguments joined by blanks.
ConsoleMessage FromConsoleCall(const Json& params);
// From Runtime.exceptionThrown: "Uncaught" and the error's first line.
ConsoleMessage FromException(const Json& params);

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_CONSOLEMESSAGE_H_
