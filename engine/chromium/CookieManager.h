// The global cookie store: the browser's default profile. What a URL gets
// the browser says; the order of sets and visits CookieCommands keeps.
#ifndef WEB_ENGINE_CHROMIUM_COOKIEMANAGER_H_
#define WEB_ENGINE_CHROMIUM_COOKIEMANAGER_H_

#include "include/cef_cookie.h"

namespace chromium {

class CookieManager : public CefCookieManager {
 public:
  // Any thread. Visits on the IO thread, longest path first as a request
  // sends them (those of one path in the browser's order), once every
  // cookie set before this call is in the store. A query the browser fails
  // twice is logged and visits nothing.
  bool VisitUrlCookies(const CefString& url, bool includeHttpOnly,
                       CefRefPtr<CefCookieVisitor> visitor) override;
  // IO thread only; the cookie is written shortly after, before any visit
  // asked for later. A cookie the browser refuses is logged.
  bool SetCookie(const CefString& url, const CefCookie& cookie) override;

 private:
  IMPLEMENT_REFCOUNTING(CookieManager);
};

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_COOKIEMANAGER_H_
