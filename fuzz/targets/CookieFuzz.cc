// Fuzzes the cookie texts a host hands to SetCookie and GetCookies: the url,
// the cookie's name, value and path, and the names GetCookies filters by.
//
// Input: newline-separated fields: flags, url, name, value, path, then the
// filter's names. Flag bit 0 asks for HTTP-only cookies too; bit 1 visits
// with a null url.
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "FuzzHost.h"
#include "scripted/ScriptedEngine.h"

namespace {

// What a visit reported, from the engine's IO thread.
struct Reported {
  std::mutex mutex;
  std::vector<std::string> names;
  bool offIoThread = false;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  webfuzz::Web();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  webfuzz::Input input(data, size);
  const uint8_t flags = input.Byte();
  const std::string url = input.Field('\n');
  const std::string name = input.Field('\n');
  const std::string value = input.Field('\n');
  const std::string path = input.Field('\n');
  std::vector<std::string> filter;
  while (!input.Empty()) filter.push_back(input.Field('\n'));
  std::vector<const char*> filterNames;
  for (const std::string& each : filter) filterNames.push_back(each.c_str());

  web::WebInterface& web = webfuzz::Web();
  web.SetCookie(url.c_str(), name.c_str(), value.c_str(), path.c_str());

  auto reported = std::make_shared<Reported>();
  web.GetCookies(flags & 2 ? nullptr : url.c_str(), filterNames.data(),
                 static_cast<int>(filterNames.size()),
                 [reported](const char* cookieName, const char* cookieValue) {
                   std::lock_guard<std::mutex> lock(reported->mutex);
                   reported->names.push_back(cookieName);
                   if (std::this_thread::get_id() != scripted::IoThread()) reported->offIoThread = true;
                 },
                 flags & 1);
  webfuzz::Settle();

  std::lock_guard<std::mutex> lock(reported->mutex);
  webfuzz::Check(!reported->offIoThread, "the cookie callback runs on the engine's IO thread");
  if (flags & 2) webfuzz::Check(reported->names.empty(), "a null url visits nothing");
  const std::set<std::string> allowed(filter.begin(), filter.end());
  for (const std::string& reportedName : reported->names) {
    webfuzz::Check(allowed.empty() || allowed.count(reportedName),
                   "only cookies named in the filter are reported");
  }
  return 0;
}
