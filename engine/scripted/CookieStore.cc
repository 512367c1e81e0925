/*
 * Keeps cookies in memory and decides which URL may set or receive them. A URL is first split into
 * scheme, host and path; Set then normalizes the cookie's domain and path, and Matching relies on
 * that normal form. The store's lock guards the list and is released before results are used, so
 * callers work on copies. The cookie manager sits on top: it visits cookies in a task on the IO
 * thread, accepts new ones only on that thread, and records each attempt to set one as an event.
 */
#include "CookieStore.h"

#include <algorithm>
#include <cassert>
#include <cctype>

#include "Engine.h"

namespace scripted {

namespace {

std::string Lower(std::string text) {
  // The parameter is unsigned char because tolower is undefined for negative values, which a plain
  // char above 127 may have.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool DomainMatches(const std::string& host, const std::string& domain) {
  if (host == domain) return true;
  return host.size() > domain.size() && host.compare(host.size() - domain.size(), domain.size(), domain) == 0 &&
         host[host.size() - domain.size() - 1] == '.';
}

bool PathMatches(const std::string& requestPath, const std::string& cookiePath) {
  // A request path shorter than the cookie path fails here, so the index below stays in range.
  if (requestPath.compare(0, cookiePath.size(), cookiePath) != 0) return false;
  // The prefix must end at a path boundary: "/docs" matches "/docs" and "/docs/a" but not
  // "/docsearch". `cookiePath` must not be empty for back(); Set sees to that.
  return requestPath.size() == cookiePath.size() || cookiePath.back() == '/' ||
         requestPath[cookiePath.size()] == '/';
}

std::string ToUtf8(const cef_string_t& text) {
  // The wrapper wants a non-const pointer, but the text is only read.
  return CefString(const_cast<cef_string_t*>(&text)).ToString();
}

// The identity of a cookie leaves out value, secure and HTTP-only, so a new value replaces the old
// one. A host-only cookie and a domain cookie of the same name are two cookies.
bool SameCookie(const StoredCookie& a, const StoredCookie& b) {
  return a.name == b.name && a.domain == b.domain && a.path == b.path && a.hostOnly == b.hostOnly;
}

}  // namespace

std::optional<CookieUrl> ParseCookieUrl(const std::string& url) {
  const size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string::npos) return std::nullopt;
  CookieUrl parsed;
  parsed.scheme = Lower(url.substr(0, schemeEnd));
  if (parsed.scheme != "http" && parsed.scheme != "https") return std::nullopt;
  const size_t hostStart = schemeEnd + 3;
  const size_t pathStart = url.find_first_of("/?#", hostStart);
  // Without a path, `pathStart` is npos and the count becomes huge; substr then stops at the end
  // of the text.
  std::string authority = url.substr(hostStart, pathStart - hostStart);
  if (size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  if (size_t colon = authority.rfind(':'); colon != std::string::npos) authority.erase(colon);
  parsed.host = Lower(authority);
  if (parsed.host.empty()) return std::nullopt;
  parsed.path = "/";
  // Query and fragment are cut off, so "/a/b?x=1" gives "/a/b". A query directly after the host
  // leaves the path at "/".
  if (pathStart != std::string::npos && url[pathStart] == '/') {
    parsed.path = url.substr(pathStart, url.find_first_of("?#", pathStart) - pathStart);
  }
  return parsed;
}

bool CookieStore::Set(const std::string& url, const StoredCookie& given) {
  std::optional<CookieUrl> parsed = ParseCookieUrl(url);
  if (!parsed) return false;
  StoredCookie cookie = given;
  std::string domain = Lower(cookie.domain);
  if (!domain.empty() && domain[0] == '.') domain.erase(0, 1);
  cookie.hostOnly = domain.empty();
  cookie.domain = domain.empty() ? parsed->host : domain;
  if (!DomainMatches(parsed->host, cookie.domain)) return false;
  // A missing or relative path becomes "/", not the directory of the URL. From here on the path is
  // never empty.
  if (cookie.path.empty() || cookie.path[0] != '/') cookie.path = "/";
  std::lock_guard<std::mutex> lock(mutex_);
  // Compares in normalized form, under the same lock as the insertion, so no reader sees both
  // cookies or neither. The replaced cookie loses its place and the new one goes to the end.
  std::erase_if(cookies_, [&](const StoredCookie& c) { return SameCookie(c, cookie); });
  cookies_.push_back(cookie);
  return true;
}

std::vector<StoredCookie> CookieStore::Matching(const CookieUrl& url, bool includeHttpOnly) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<StoredCookie> result;
  for (const StoredCookie& c : cookies_) {
    const bool hostOk = c.hostOnly ? url.host == c.domain : DomainMatches(url.host, c.domain);
    if (!hostOk || !PathMatches(url.path, c.path)) continue;
    // A secure cookie stays in the store but is left out for plain http.
    if (c.secure && url.scheme != "https") continue;
    if (c.httpOnly && !includeHttpOnly) continue;
    result.push_back(c);
  }
  return result;
}

std::vector<StoredCookie> CookieStore::All() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return cookies_;
}

void CookieStore::Erase(const StoredCookie& cookie) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(cookies_, [&](const StoredCookie& c) { return SameCookie(c, cookie); });
}

bool ScriptedCookieManager::VisitUrlCookies(const CefString& url, bool includeHttpOnly,
                                            CefRefPtr<CefCookieVisitor> visitor) {
  std::optional<CookieUrl> parsed = ParseCookieUrl(url.ToString());
  if (!parsed || !visitor) return false;
  CookieUrl target = *parsed;
  // True means only that the task was posted. The visitor is called later, and not at all when no
  // cookie matches.
  return Engine::Get().Post(TID_IO, [target, includeHttpOnly, visitor] {
    // A snapshot taken before the first visit: the store is unlocked while the visitor runs, so it
    // may set cookies itself, but this pass does not show them.
    std::vector<StoredCookie> cookies = Engine::Get().Cookies().Matching(target, includeHttpOnly);
    const int total = static_cast<int>(cookies.size());
    for (int i = 0; i < total; ++i) {
      CefCookie cookie;
      CefString(&cookie.name).FromString(cookies[i].name);
      CefString(&cookie.value).FromString(cookies[i].value);
      CefString(&cookie.domain).FromString(cookies[i].domain);
      CefString(&cookie.path).FromString(cookies[i].path);
      cookie.secure = cookies[i].secure;
      cookie.httponly = cookies[i].httpOnly;
      bool deleteCookie = false;
      const bool goOn = visitor->Visit(cookie, i, total, deleteCookie);
      // Handled before `goOn`, so a visitor can delete a cookie and stop in the same call.
      if (deleteCookie) Engine::Get().Cookies().Erase(cookies[i]);
      if (!goOn) break;
    }
  });
}

bool ScriptedCookieManager::SetCookie(const CefString& url, const CefCookie& cookie) {
  Event event;
  event.thread = std::this_thread::get_id();
  event.url = url.ToString();
  event.cookie = cookie;
  // Like the real store, cookies are only set on the IO thread.
  bool set = false;
  if (Engine::Get().Thread(TID_IO).IsCurrent()) {
    StoredCookie stored{ToUtf8(cookie.name), ToUtf8(cookie.value), ToUtf8(cookie.domain),
                        ToUtf8(cookie.path), false, cookie.secure != 0, cookie.httponly != 0};
    set = Engine::Get().Cookies().Set(event.url, stored);
  }
  // The event carries the cookie as the caller gave it, not the normalized form in the store.
  event.kind = set ? EventKind::CookieSet : EventKind::CookieRefused;
  Engine::Get().Record(event);
  return set;
}

}  // namespace scripted
