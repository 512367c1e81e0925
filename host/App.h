#ifndef WEB_HOST_APP_H_
#define WEB_HOST_APP_H_

#include "include/cef_app.h"
#include "include/cef_browser_process_handler.h"

namespace web {

// The engine application object: its own browser-process handler, which
// does nothing of its own. The engine calls it on its own threads.
class App : public CefApp, public CefBrowserProcessHandler {
 public:
  // CefApp: any engine thread.
  CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() override { return this; }

  // CefBrowserProcessHandler: engine UI thread.
  void OnContextInitialized() override {}

 private:
  IMPLEMENT_REFCOUNTING(App);
};

}  // namespace web

#endif  // WEB_HOST_APP_H_
