// The library's one export.
#ifndef WEB_WEB_H_
#define WEB_WEB_H_

#include "web/WebInterface.h"

#if defined(_WIN32)
#define WEB_CDECL __cdecl
#else
#define WEB_CDECL
#endif

// Loads the engine libraries from `engineDir` and creates the host's
// interface in `*out`. False, with `*out` untouched, when an engine library
// fails to load.
extern "C" bool WEB_CDECL CreateWebInterface(web::WebInterface** out, const char* engineDir);

typedef bool(WEB_CDECL* CreateWebInterfaceFn)(web::WebInterface** out, const char* engineDir);

#endif  // WEB_WEB_H_
