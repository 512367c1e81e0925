// The parts of an http(s) URL that the engine's own cookie checks need.
#ifndef WEB_ENGINE_CHROMIUM_URL_H_
#define WEB_ENGINE_CHROMIUM_URL_H_

#include <string>

namespace chromium {

struct Url {
  std::string host;    // lower case, without brackets or port
  std::string path;    // starts with "/", without query or fragment
};

// False for anything but an absolute http or https URL with a host.
bool ParseHttpUrl(const std::string& text, Url& out);

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_URL_H_
