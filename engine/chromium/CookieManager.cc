#include "CookieManager.h"

#include <cassert>
#include <vector>

#include "CookieRules.h"
#include "Engine.h"

namespace chromium {

namespace {

// UI thread: a cookie the visitor deletes is overwritten with one that
// expired long ago, in its turn among the other sets.
void Delete(const Json& cookie) {
  assert(Engine::Instance().CurrentlyOn(TID_UI));
  Json expired = {{"name", StringAt(cookie, "name")}, {"value", ""}, {"domain", StringAt(cookie, "domain")},
                  {"path", StringAt(cookie, "path")}, {"expires", 1}};
  Engine::Instance().cookies().Set(std::move(expired));
}

// IO thread: one Visit per cookie until the visitor says stop.
void Visit(CefRefPtr<CefCookieVisitor> visitor, const std::vector<Json>& cookies) {
  assert(Engine::Instance().CurrentlyOn(TID_IO));
  int total = static_cast<int>(cookies.size());
  for (int i = 0; i < total; ++i) {
    bool deleteCookie = false;
    bool goOn = visitor->Visit(CookieFromProtocol(cookies[i]), i, total, deleteCookie);
    if (deleteCookie) Engine::Instance().Post(TID_UI, [cookie = cookies[i]] { Delete(cookie); });
    if (!goOn) break;
  }
}

// UI thread: asks the browser for the cookies `url` gets and visits them on
// the IO thread.
void QueryCookies(const std::string& url, bool includeHttpOnly, CefRefPtr<CefCookieVisitor> visitor) {
  assert(Engine::Instance().CurrentlyOn(TID_UI));
  Engine::Instance().cookies().Query(url, [includeHttpOnly, visitor](const Json& answer) {
    std::vector<Json> cookies = CookiesToVisit(answer, includeHttpOnly);
    if (cookies.empty()) return;
    Engine::Instance().Post(TID_IO, [visitor, cookies] { Visit(visitor, cookies); });
  });
}

}  // namespace

bool CookieManager::VisitUrlCookies(const CefString& url, bool includeHttpOnly,
                                    CefRefPtr<CefCookieVisitor> visitor) {
  Url parsed;
  std::string text = url.ToString();
  if (!visitor || !ParseHttpUrl(text, parsed) || !Engine::Instance().IsRunning()) return false;
  // Through the IO thread, where cookies are set: the query comes after
  // every set asked for before this call.
  return Engine::Instance().Post(TID_IO, [text, includeHttpOnly, visitor] {
    Engine::Instance().Post(TID_UI, [text, includeHttpOnly, visitor] { QueryCookies(text, includeHttpOnly, visitor); });
  });
}

bool CookieManager::SetCookie(const CefString& url, const CefCookie& cookie) {
  if (!Engine::Instance().CurrentlyOn(TID_IO) || !Engine::Instance().IsRunning()) return false;
  Url parsed;
  std::string text = url.ToString();
  if (!ParseHttpUrl(text, parsed)) return false;
  std::string domain = CefString(const_cast<cef_string_t*>(&cookie.domain)).ToString();
  if (!domain.empty() && !DomainMatches(parsed.host, domain)) return false;
  Json param = ProtocolCookie(text, parsed, cookie);
  return Engine::Instance().Post(TID_UI, [param] { Engine::Instance().cookies().Set(param); });
}

}  // namespace chromium
