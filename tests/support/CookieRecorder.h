#ifndef WEB_TESTS_COOKIERECORDER_H_
#define WEB_TESTS_COOKIERECORDER_H_

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "web/WebInterface.h"

namespace webtest {

typedef std::pair<std::string, std::string> NameValue;

// A host's cookie callback that records every cookie it is told, with the
// thread it came on. Must outlive the visits that report to it.
class CookieRecorder {
 public:
  struct Call {
    NameValue cookie;
    std::thread::id thread;
  };

  // Runs inside every call, after it is recorded.
  void SetDuringCall(std::function<void(const Call&)> action) {
    std::lock_guard<std::mutex> lock(mutex_);
    duringCall_ = std::move(action);
  }

  web::CookieCallback Callback() {
    return [this](const char* name, const char* value) { Record(name, value); };
  }

  std::vector<Call> Calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
  }
  // In the order they were reported.
  std::vector<NameValue> Cookies() const {
    std::vector<NameValue> cookies;
    for (const Call& call : Calls()) cookies.push_back(call.cookie);
    return cookies;
  }
  std::vector<NameValue> SortedCookies() const {
    std::vector<NameValue> cookies = Cookies();
    std::sort(cookies.begin(), cookies.end());
    return cookies;
  }

 private:
  void Record(const char* name, const char* value) {
    Call call{{name ? name : "<null>", value ? value : "<null>"}, std::this_thread::get_id()};
    std::function<void(const Call&)> action;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      calls_.push_back(call);
      action = duringCall_;
    }
    if (action) action(call);
  }

  mutable std::mutex mutex_;
  std::vector<Call> calls_;
  std::function<void(const Call&)> duringCall_;
};

}  // namespace webtest

#endif  // WEB_TESTS_COOKIERECORDER_H_
