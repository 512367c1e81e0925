#ifndef CEF_INCLUDE_WRAPPER_CEF_HELPERS_H_
#define CEF_INCLUDE_WRAPPER_CEF_HELPERS_H_

#include <cassert>

#include "include/cef_task.h"

// Thread checks for engine callbacks, active in builds with assertions.
#define CEF_REQUIRE_UI_THREAD() assert(CefCurrentlyOn(TID_UI))
#define CEF_REQUIRE_IO_THREAD() assert(CefCurrentlyOn(TID_IO))

#endif  // CEF_INCLUDE_WRAPPER_CEF_HELPERS_H_
