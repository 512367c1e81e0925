#ifndef WEB_TESTS_HANDLEDVIEW_H_
#define WEB_TESTS_HANDLEDVIEW_H_

#include <memory>
#include <string>

#include "BrowserHandler.h"
#include "ScriptedWebTest.h"
#include "View.h"

namespace webtest {

// A view and its handler made the way CreateView makes them, but never
// handed to the engine: a test calls the handler's callbacks itself, on the
// engine thread each belongs to (scripted::RunOn).
struct HandledView {
  HandledView(web::ViewListener* listener, int width, int height,
              const std::string& url = "https://handled.test/")
      : view(std::make_shared<web::View>(MakeDesc(width, height, url), listener)),
        handler(new web::BrowserHandler(view)) {}

  // Drops the last strong reference to the view, as a purge does.
  void DestroyView() { view.reset(); }

  std::shared_ptr<web::View> view;
  CefRefPtr<web::BrowserHandler> handler;
};

// Opens a view through `web` without a listener and returns its live
// browser, whose own client is that view's handler: an argument for the
// callbacks of a HandledView.
inline CefRefPtr<CefBrowser> OpenOtherBrowser(web::WebInterface& web,
                                              const std::string& url = "https://other.test/") {
  web::ViewDesc desc = MakeDesc(64, 48, url);
  if (web.CreateView(&desc, nullptr) < 1) return nullptr;
  if (!scripted::WaitUntilIdle()) return nullptr;
  return scripted::GetBrowser(scripted::CreateBrowserCalls().back().browserId);
}

}  // namespace webtest

#endif  // WEB_TESTS_HANDLEDVIEW_H_
