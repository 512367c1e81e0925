// Reading and setting the engine's cookies.
#include <utility>

#include "include/cef_cookie.h"
#include "include/cef_runnable.h"
#include "include/cef_task.h"
#include "WebInterfaceImpl.h"

namespace web {

void WebInterfaceImpl::GetCookies(const char* url, const char** names, int count,
                                  CookieCallback callback, bool includeHttpOnly) {
  std::set<std::string> nameSet;
  for (int i = 0; i < count; ++i) nameSet.insert(names[i]);
  VisitCookies(url ? url : "", nameSet, std::move(callback), includeHttpOnly);
}

void WebInterfaceImpl::VisitCookies(const std::string& url, const std::set<std::string>& names,
                                    CookieCallback callback, bool includeHttpOnly) {
  // Before the first Startup there is no visitor; while the engine does not
  // run there is no manager. Either way there is nothing to visit.
  if (!cookieVisitor) return;
  CefRefPtr<CefCookieManager> manager = CefCookieManager::GetGlobalManager();
  if (!manager) return;
  cookieVisitor->Replace(names, std::move(callback));
  manager->VisitUrlCookies(CefString(url), includeHttpOnly, cookieVisitor.get());
}

void WebInterfaceImpl::SetCookie(const char* url, const char* name, const char* value,
                                 const char* path) {
  CefRefPtr<CefCookieManager> manager = CefCookieManager::GetGlobalManager();
  if (!manager) return;
  // The domain stays empty: the engine then makes a host cookie for the
  // url's host, which is what the host's next request to it sends back.
  CefCookie cookie;
  CefString(&cookie.name).FromASCII(name);
  CefString(&cookie.value).FromASCII(value);
  CefString(&cookie.path).FromASCII(path);
  cookie.has_expires = 0;
  CefPostTask(TID_IO, NewCefRunnableMethod(manager.get(), &CefCookieManager::SetCookie,
                                           CefString(url), cookie));
}

}  // namespace web
