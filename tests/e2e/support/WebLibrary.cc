/*
 * Opens the engine, then the library, then looks up the factory function, stopping at the first
 * failure with its reason kept. The destructor closes both in reverse order, so the factory
 * pointer must not outlive this object.
 */
#include "WebLibrary.h"

#include <dlfcn.h>

namespace e2e {

WebLibrary::~WebLibrary() {
  if (library_) dlclose(library_);
  if (engine_) dlclose(engine_);
}

bool WebLibrary::Load(const std::string& library, const std::string& engineDir) {
  engine_ = dlopen((engineDir + "/libcef.so").c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!engine_) {
    error_ = dlerror();
    return false;
  }
  library_ = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library_) {
    error_ = dlerror();
    return false;
  }
  create_ = reinterpret_cast<CreateWebInterfaceFn>(dlsym(library_, "CreateWebInterface"));
  if (!create_) error_ = "no CreateWebInterface";
  return create_ != nullptr;
}

}  // namespace e2e
