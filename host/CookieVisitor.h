#ifndef WEB_HOST_COOKIEVISITOR_H_
#define WEB_HOST_COOKIEVISITOR_H_

#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "include/cef_cookie.h"
#include "web/WebInterface.h"

namespace web {

// Reports the cookies of a visit to the host's callback. The filter and
// callback of the latest GetCookies are replaced together, as one snapshot:
// each cookie is judged and reported with the snapshot in force when the
// engine visits it, and the callback runs without a lock held, so it may
// call GetCookies itself.
class CookieVisitor : public CefCookieVisitor {
 public:
  // Names wanted (byte-wise, exact); empty stands for every name.
  typedef std::set<std::string> NameFilter;

  CookieVisitor() {}

  // Host thread.
  void Replace(NameFilter nameFilter, CookieCallback callback);

  // CefCookieVisitor: engine IO thread.
  bool Visit(const CefCookie& cookie, int count, int total, bool& deleteCookie) override;

 private:
  struct Query {
    CookieCallback callback;
    NameFilter nameFilter;  // declared last, so destroyed first
  };

  std::shared_ptr<const Query> Current() const;

  mutable std::mutex mutex_;  // guards query_ while it is read or swapped
  std::shared_ptr<const Query> query_;

  IMPLEMENT_REFCOUNTING(CookieVisitor);
};

}  // namespace web

#endif  // WEB_HOST_COOKIEVISITOR_H_
