// The global cookie store: the browser's default profile, read and written
// through the browser's Storage domain.
#ifndef WEB_ENGINE_CHROMIUM_COOKIEMANAGER_H_
#define WEB_ENGINE_CHROMIUM_COOKIEMANAGER_H_

#include "include/cef_cookie.h"

namespace chromium {

class CookieManager : public CefCookieManager {
 public:
  // Any thread. Visits on the IO thread, in the order a request sends them
  // (longest path first).
  bool VisitUrlCookies(const CefString& url, bool includeHttpOnly,
                       CefRefPtr<CefCookieVisitor> visitor) override;
  // IO thread only; the cookie is written shortly after.
  bool SetCookie(const CefString& url, const CefCookie& cookie) override;

 private:
  IMPLEMENT_REFCOUNTING(CookieManager);
};

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_COOKIEMANAGER_H_
