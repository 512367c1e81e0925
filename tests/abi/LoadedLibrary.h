// The library loaded by its path at run time, the way a host loads it.
#ifndef WEB_TESTS_ABI_LOADEDLIBRARY_H_
#define WEB_TESTS_ABI_LOADEDLIBRARY_H_

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace webtest {

class LoadedLibrary {
 public:
  explicit LoadedLibrary(const char* path) {
#if defined(_WIN32)
    handle_ = LoadLibraryA(path);
#else
    handle_ = dlopen(path, RTLD_NOW | RTLD_LOCAL);
#endif
  }
  ~LoadedLibrary() { Free(); }
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  explicit operator bool() const { return handle_ != nullptr; }

  // The export `name` as a function of type F; null when there is none.
  template <typename F>
  F Find(const char* name) const {
#if defined(_WIN32)
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(handle_, name)));
#else
    return reinterpret_cast<F>(dlsym(handle_, name));
#endif
  }

  void Free() {
    if (!handle_) return;
#if defined(_WIN32)
    FreeLibrary(handle_);
#else
    dlclose(handle_);
#endif
    handle_ = nullptr;
  }

 private:
#if defined(_WIN32)
  HMODULE handle_;
#else
  void* handle_;
#endif
};

}  // namespace webtest

#endif  // WEB_TESTS_ABI_LOADEDLIBRARY_H_
