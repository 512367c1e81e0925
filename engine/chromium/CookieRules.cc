/*
 * Translates cookies between the CEF structure and the protocol's JSON, and applies the engine's
 * own domain, path and order rules. For a set, the cookie manager checks the domain with
 * DomainMatches and then builds the command's parameter with ProtocolCookie. For a visit,
 * CookiesToVisit filters and sorts the answer, and CookieFromProtocol converts each cookie as it
 * is visited. The functions share no state.
 */
#include "CookieRules.h"

#include <algorithm>
#include <ctime>

namespace chromium {

namespace {

bool IsIpAddress(const std::string& host) {
  return host.find(':') != std::string::npos || host.find_first_not_of("0123456789.") == std::string::npos;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  // The size test comes first because the subtraction would wrap around for a tail longer than the
  // text.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string Text(const cef_string_t& text) { return CefString(const_cast<cef_string_t*>(&text)).ToString(); }

// Broken down as UTC. 1.5 becomes 1 January 1970, 00:00:01 and 500 milliseconds; tm counts years
// from 1900 and months from 0, hence the offsets.
cef_time_t TimeFromEpoch(double seconds) {
  std::time_t whole = static_cast<std::time_t>(seconds);
  std::tm parts{};
  gmtime_r(&whole, &parts);
  cef_time_t time{};
  time.year = parts.tm_year + 1900;
  time.month = parts.tm_mon + 1;
  time.day_of_week = parts.tm_wday;
  time.day_of_month = parts.tm_mday;
  time.hour = parts.tm_hour;
  time.minute = parts.tm_min;
  time.second = parts.tm_sec;
  time.millisecond = static_cast<int>((seconds - static_cast<double>(whole)) * 1000);
  return time;
}

double EpochFromTime(const cef_time_t& time) {
  std::tm parts{};
  parts.tm_year = time.year - 1900;
  parts.tm_mon = time.month - 1;
  parts.tm_mday = time.day_of_month;
  parts.tm_hour = time.hour;
  parts.tm_min = time.minute;
  parts.tm_sec = time.second;
  // timegm reads the fields as UTC, where mktime would apply the host's time zone. The weekday is
  // not used.
  return static_cast<double>(timegm(&parts)) + time.millisecond / 1000.0;
}

}  // namespace

bool DomainMatches(const std::string& host, std::string domain) {
  if (!domain.empty() && domain[0] == '.') domain.erase(0, 1);
  if (domain.empty()) return false;
  if (host == domain) return true;
  return !IsIpAddress(host) && EndsWith(host, "." + domain);
}

std::string DefaultPath(const Url& url) {
  size_t lastSlash = url.path.rfind('/');
  // "/a/b/c.html" gives "/a/b" and "/a/" gives "/a"; "/c.html" has its last slash at 0 and gives
  // "/" rather than an empty path.
  return lastSlash == 0 || lastSlash == std::string::npos ? "/" : url.path.substr(0, lastSlash);
}

std::vector<Json> CookiesToVisit(const Json& cookies, bool includeHttpOnly) {
  std::vector<Json> visited;
  for (const Json& cookie : cookies) {
    if (!cookie.is_object() || (BoolAt(cookie, "httpOnly") && !includeHttpOnly)) continue;
    visited.push_back(cookie);
  }
  // Paths "/", "/a/b", "/a" come out as "/a/b", "/a", "/". The sort must be stable to leave equal
  // lengths in the browser's order.
  std::stable_sort(visited.begin(), visited.end(), [](const Json& a, const Json& b) {
    return TextAt(a, "path").size() > TextAt(b, "path").size();
  });
  return visited;
}

CefCookie CookieFromProtocol(const Json& cookie) {
  CefCookie result;
  CefString(&result.name).FromString(StringAt(cookie, "name"));
  CefString(&result.value).FromString(StringAt(cookie, "value"));
  CefString(&result.domain).FromString(StringAt(cookie, "domain"));
  CefString(&result.path).FromString(StringAt(cookie, "path"));
  result.secure = BoolAt(cookie, "secure");
  result.httponly = BoolAt(cookie, "httpOnly");
  // A cookie without this field counts as a session cookie, so its expiry is left unset.
  bool session = BoolAt(cookie, "session", true);
  result.has_expires = !session;
  if (!session) result.expires = TimeFromEpoch(NumberAt(cookie, "expires"));
  return result;
}

Json ProtocolCookie(const std::string& url, const Url& parsed, const cef_cookie_t& cookie) {
  std::string path = Text(cookie.path);
  Json param = {{"name", Text(cookie.name)},
                {"value", Text(cookie.value)},
                {"url", url},
                {"path", path.empty() ? DefaultPath(parsed) : path},
                {"secure", cookie.secure != 0},
                {"httpOnly", cookie.httponly != 0}};
  // The protocol makes a cookie of exactly the host it is given, unless the
  // domain starts with a dot (for an address it drops the dot itself).
  std::string domain = Text(cookie.domain);
  if (!domain.empty()) param["domain"] = domain[0] == '.' ? domain : "." + domain;
  // Left out for a session cookie: the protocol takes a missing expiry to mean just that.
  if (cookie.has_expires) param["expires"] = EpochFromTime(cookie.expires);
  return param;
}

}  // namespace chromium
