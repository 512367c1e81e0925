// Looks at the modules of the test process without changing their
// reference counts: whether a file is loaded, and the handle it has.
#ifndef WEB_TESTS_LOADEDMODULES_H_
#define WEB_TESTS_LOADEDMODULES_H_

#include <string>

#include "platform/Win32Api.h"

#if !defined(_WIN32)
#include <dlfcn.h>
#endif

namespace webtest {

// The handle of the module loaded from `path`, or null when none is.
inline HMODULE LoadedHandle(const std::string& path) {
#if defined(_WIN32)
  return GetModuleHandleA(path.c_str());
#else
  // A successful RTLD_NOLOAD still counts a reference; give it back at once.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return reinterpret_cast<HMODULE>(handle);
#endif
}

inline bool IsLoaded(const std::string& path) { return LoadedHandle(path) != nullptr; }

}  // namespace webtest

#endif  // WEB_TESTS_LOADEDMODULES_H_
