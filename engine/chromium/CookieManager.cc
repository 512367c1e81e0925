#include "CookieManager.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "CookieRules.h"
#include "Engine.h"

namespace chromium {

namespace {

std::vector<Json> CookiesSentTo(const Url& url, bool includeHttpOnly, const Json& all) {
  std::vector<Json> sent;
  for (const Json& cookie : all) {
    if (!SentTo(url, cookie)) continue;
    if (BoolAt(cookie, "httpOnly") && !includeHttpOnly) continue;
    sent.push_back(cookie);
  }
  std::stable_sort(sent.begin(), sent.end(), [](const Json& a, const Json& b) {
    return StringAt(a, "path").size() > StringAt(b, "path").size();
  });
  return sent;
}

// IO thread: one Visit per cookie until the visitor says stop; a cookie the
// visitor deletes is overwritten with one that expired long ago.
void Visit(CefRefPtr<CefCookieVisitor> visitor, const std::vector<Json>& cookies) {
  assert(Engine::Instance().CurrentlyOn(TID_IO));
  int total = static_cast<int>(cookies.size());
  for (int i = 0; i < total; ++i) {
    bool deleteCookie = false;
    bool goOn = visitor->Visit(CookieFromProtocol(cookies[i]), i, total, deleteCookie);
    if (deleteCookie) {
      Json expired = cookies[i];
      Json param = {{"name", StringAt(expired, "name")}, {"value", ""}, {"domain", StringAt(expired, "domain")},
                    {"path", StringAt(expired, "path")}, {"expires", 1}};
      Engine::Instance().Post(TID_UI, [param] {
        Engine::Instance().client().Send("Storage.setCookies", {{"cookies", Json::array({param})}});
      });
    }
    if (!goOn) break;
  }
}

// UI thread: asks the browser for its cookies and visits those the URL
// sends on the IO thread.
void QueryCookies(const Url& url, bool includeHttpOnly, CefRefPtr<CefCookieVisitor> visitor) {
  assert(Engine::Instance().CurrentlyOn(TID_UI));
  Engine::Instance().client().Send(
      "Storage.getCookies", Json::object(), {}, [url, includeHttpOnly, visitor](bool ok, const Json& result) {
        if (!ok) return;
        std::vector<Json> cookies = CookiesSentTo(url, includeHttpOnly, ArrayAt(result, "cookies"));
        if (cookies.empty()) return;
        Engine::Instance().Post(TID_IO, [visitor, cookies] { Visit(visitor, cookies); });
      });
}

}  // namespace

bool CookieManager::VisitUrlCookies(const CefString& url, bool includeHttpOnly,
                                    CefRefPtr<CefCookieVisitor> visitor) {
  Url parsed;
  if (!visitor || !ParseHttpUrl(url.ToString(), parsed) || !Engine::Instance().IsRunning()) return false;
  // Through the IO thread, where cookies are set: a cookie set before this
  // call is in the store when the browser is asked.
  return Engine::Instance().Post(TID_IO, [parsed, includeHttpOnly, visitor] {
    Engine::Instance().Post(TID_UI, [parsed, includeHttpOnly, visitor] { QueryCookies(parsed, includeHttpOnly, visitor); });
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
  return Engine::Instance().Post(TID_UI, [param] {
    Engine::Instance().client().Send("Storage.setCookies", {{"cookies", Json::array({param})}});
  });
}

}  // namespace chromium
