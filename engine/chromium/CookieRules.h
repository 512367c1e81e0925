// Which cookies a request to a URL sends, and how cookies look on either
// side of the protocol.
#ifndef WEB_ENGINE_CHROMIUM_COOKIERULES_H_
#define WEB_ENGINE_CHROMIUM_COOKIERULES_H_

#include <string>

#include "Json.h"
#include "Url.h"
#include "include/internal/cef_types_wrappers.h"

namespace chromium {

// `domain` as a cookie domain for `host`: equal to it, or a parent domain
// of it (never for an IP address). A leading dot is ignored.
bool DomainMatches(const std::string& host, std::string domain);
// The path rule of cookies: equal, or a prefix that ends at a "/".
bool PathMatches(const std::string& requestPath, const std::string& cookiePath);
// Whether a request to `url` sends the protocol cookie `cookie`.
bool SentTo(const Url& url, const Json& cookie);
// The default path of a cookie set for `url` without one.
std::string DefaultPath(const Url& url);

CefCookie CookieFromProtocol(const Json& cookie);
// The protocol's CookieParam for `cookie` set for `url`; an empty domain
// makes a cookie of the URL's host only.
Json ProtocolCookie(const std::string& url, const Url& parsed, const cef_cookie_t& cookie);

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_COOKIERULES_H_
