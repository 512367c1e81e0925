#ifndef CEF_INCLUDE_CEF_APP_H_
#define CEF_INCLUDE_CEF_APP_H_

#include "include/cef_base.h"
#include "include/cef_browser_process_handler.h"
#include "include/cef_values.h"

// The embedding application.
class CefApp : public virtual CefBase {
 public:
  virtual void OnBeforeCommandLineProcessing(const CefString& process_type,
                                             CefRefPtr<CefCommandLine> command_line) {}
  virtual void OnRegisterCustomSchemes(CefRefPtr<CefSchemeRegistrar> registrar) {}
  virtual CefRefPtr<CefResourceBundleHandler> GetResourceBundleHandler() { return nullptr; }
  virtual CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() { return nullptr; }
  virtual CefRefPtr<CefRenderProcessHandler> GetRenderProcessHandler() { return nullptr; }
};

// Starts the engine on threads of its own (multi-threaded message loop).
// False when it cannot start.
CEF_EXPORT bool CefInitialize(const CefMainArgs& args, const CefSettings& settings,
                              CefRefPtr<CefApp> application, void* windows_sandbox_info);
// Stops the engine: closes its browsers and joins its threads. Safe without
// an initialisation and when called twice.
CEF_EXPORT void CefShutdown();

#endif  // CEF_INCLUDE_CEF_APP_H_
