// What the engine still decides about cookies itself (which sets it
// refuses, a cookie's default path, the order of a visit) and how cookies
// look on either side of the protocol. Which cookies a URL gets the browser
// says.
#ifndef WEB_ENGINE_CHROMIUM_COOKIERULES_H_
#define WEB_ENGINE_CHROMIUM_COOKIERULES_H_

#include <string>
#include <vector>

#include "Json.h"
#include "Url.h"
#include "include/internal/cef_types_wrappers.h"

namespace chromium {

// `domain` as a cookie domain for `host`: equal to it, or a parent domain
// of it (never for an IP address). A leading dot is ignored. The browser
// sets a cookie for any domain it is given, whatever the URL, so the
// engine refuses a foreign one itself.
bool DomainMatches(const std::string& host, std::string domain);
// The default path of a cookie set for `url` without one: the directory of
// the URL's path, where the browser would take "/".
std::string DefaultPath(const Url& url);

// The cookies of the browser's answer that a visit reports, in the order a
// request sends them (longest path first, else the browser's order): the
// browser answers in an order of its own, with the HTTP-only ones always.
std::vector<Json> CookiesToVisit(const Json& cookies, bool includeHttpOnly);

CefCookie CookieFromProtocol(const Json& cookie);
// The protocol's CookieParam for `cookie` set for `url`; an empty domain
// makes a cookie of the URL's host only, any other a domain cookie.
Json ProtocolCookie(const std::string& url, const Url& parsed, const cef_cookie_t& cookie);

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_COOKIERULES_H_
