#include <dlfcn.h>

#include "platform/Win32Api.h"

HMODULE LoadLibraryA(LPCSTR path) {
  return reinterpret_cast<HMODULE>(dlopen(path, RTLD_NOW | RTLD_LOCAL));
}

BOOL FreeLibrary(HMODULE module) {
  return module && dlclose(module) == 0;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  return reinterpret_cast<FARPROC>(dlsym(module, name));
}
