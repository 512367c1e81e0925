#ifndef WEB_ENGINE_CHROMIUM_BASE64_H_
#define WEB_ENGINE_CHROMIUM_BASE64_H_

#include <string>
#include <string_view>

namespace chromium {

// Standard base64 with padding; false for text that is not base64.
bool DecodeBase64(std::string_view text, std::string& out);

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_BASE64_H_
