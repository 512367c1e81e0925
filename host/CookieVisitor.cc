#include "CookieVisitor.h"

#include <utility>

#include "include/wrapper/cef_helpers.h"

namespace web {

namespace {
std::string ToUtf8(const cef_string_t& text) {
  return CefString(const_cast<cef_string_t*>(&text)).ToString();
}
}  // namespace

void CookieVisitor::Replace(NameFilter nameFilter, CookieCallback callback) {
  auto query = std::make_shared<Query>(Query{std::move(callback), std::move(nameFilter)});
  std::shared_ptr<const Query> previous;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    previous = std::exchange(query_, std::move(query));
  }
  // The previous callable is destroyed here, outside the lock, unless a
  // visit still holds it.
}

std::shared_ptr<const CookieVisitor::Query> CookieVisitor::Current() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return query_;
}

bool CookieVisitor::Visit(const CefCookie& cookie, int count, int total, bool& deleteCookie) {
  CEF_REQUIRE_IO_THREAD();
  deleteCookie = false;
  std::shared_ptr<const Query> query = Current();
  if (!query || !query->callback) return true;
  const std::string name = ToUtf8(cookie.name);
  if (!query->nameFilter.empty() && !query->nameFilter.count(name)) return true;
  const std::string value = ToUtf8(cookie.value);
  query->callback(name.c_str(), value.c_str());
  return true;
}

}  // namespace web
