// The library as a host on Linux loads it: the engine directory's libcef
// first, into the global namespace, so that the library's own need for
// libcef.so is met by that copy; then the library by path.
#ifndef WEB_TESTS_E2E_WEBLIBRARY_H_
#define WEB_TESTS_E2E_WEBLIBRARY_H_

#include <string>

#include "web/Web.h"

namespace e2e {

class WebLibrary {
 public:
  WebLibrary() = default;
  ~WebLibrary();
  WebLibrary(const WebLibrary&) = delete;
  WebLibrary& operator=(const WebLibrary&) = delete;

  // False, with the reason in error(), when a file does not load.
  bool Load(const std::string& library, const std::string& engineDir);
  CreateWebInterfaceFn create() const { return create_; }
  const std::string& error() const { return error_; }

 private:
  void* engine_ = nullptr;
  void* library_ = nullptr;
  CreateWebInterfaceFn create_ = nullptr;
  std::string error_;
};

}  // namespace e2e

#endif  // WEB_TESTS_E2E_WEBLIBRARY_H_
