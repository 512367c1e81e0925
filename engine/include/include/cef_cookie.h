#ifndef CEF_INCLUDE_CEF_COOKIE_H_
#define CEF_INCLUDE_CEF_COOKIE_H_

#include "include/cef_base.h"

class CefCookieVisitor;

// The cookie store. Any thread may call it, except SetCookie, which runs on
// the IO thread only.
class CefCookieManager : public virtual CefBase {
 public:
  // The global store; null while the engine does not run.
  CEF_EXPORT static CefRefPtr<CefCookieManager> GetGlobalManager();

  // Visits, on the IO thread, the cookies that a request to `url` would send.
  // False, with nothing visited, for a URL that is not valid.
  virtual bool VisitUrlCookies(const CefString& url, bool includeHttpOnly,
                               CefRefPtr<CefCookieVisitor> visitor) = 0;
  // False for a URL that is not valid, a domain that is not empty and does
  // not match the URL's host, or a call off the IO thread.
  virtual bool SetCookie(const CefString& url, const CefCookie& cookie) = 0;
};

class CefCookieVisitor : public virtual CefBase {
 public:
  // Called on the IO thread once per cookie; false stops the visit.
  virtual bool Visit(const CefCookie& cookie, int count, int total, bool& deleteCookie) = 0;
};

#endif  // CEF_INCLUDE_CEF_COOKIE_H_
