#ifndef SCRIPTED_COOKIESTORE_H_
#define SCRIPTED_COOKIESTORE_H_

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "include/cef_cookie.h"
#include "include/scripted/ScriptedEngine.h"

namespace scripted {

// The parts of a URL that cookies look at.
struct CookieUrl {
  std::string scheme, host, path;
};

// Only http and https URLs with a host carry cookies.
std::optional<CookieUrl> ParseCookieUrl(const std::string& url);

// The cookie jar, with the checks a browser makes. Any thread.
class CookieStore {
 public:
  // False for a URL that is not valid or a domain that is not empty and is
  // no host of the URL (a leading dot is allowed).
  bool Set(const std::string& url, const StoredCookie& cookie);
  // The cookies a request to `url` would send, HTTP-only ones when asked.
  std::vector<StoredCookie> Matching(const CookieUrl& url, bool includeHttpOnly) const;
  std::vector<StoredCookie> All() const;
  void Erase(const StoredCookie& cookie);

 private:
  mutable std::mutex mutex_;
  std::vector<StoredCookie> cookies_;
};

// The engine's cookie manager over the store.
class ScriptedCookieManager : public CefCookieManager {
 public:
  bool VisitUrlCookies(const CefString& url, bool includeHttpOnly,
                       CefRefPtr<CefCookieVisitor> visitor) override;
  bool SetCookie(const CefString& url, const CefCookie& cookie) override;

 private:
  IMPLEMENT_REFCOUNTING(ScriptedCookieManager);
};

}  // namespace scripted

#endif  // SCRIPTED_COOKIESTORE_H_
