// The library's one export.
#include "web/Web.h"

#include "EngineModules.h"
#include "WebInterfaceImpl.h"

extern "C" bool WEB_CDECL CreateWebInterface(web::WebInterface** out, const char* engineDir) {
  if (!web::LoadEngineLibraries(engineDir)) {
    web::FreeEngineLibraries();
    return false;
  }
  *out = new web::WebInterfaceImpl();
  return true;
}
