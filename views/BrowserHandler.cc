// Construction, life span and rendering callbacks of the browser handler.
#include "BrowserHandler.h"

#include <utility>

#include "include/wrapper/cef_helpers.h"
#include "View.h"

namespace web {

namespace {

CefRefPtr<CefMessageRouterBrowserSide> CreateRouter() {
  CefMessageRouterConfig config;
  config.js_query_function = "webQuery";
  config.js_cancel_function = "webQueryCancel";
  return CefMessageRouterBrowserSide::Create(config);
}

}  // namespace

BrowserHandler::BrowserHandler(std::shared_ptr<View> view)
    : view_(view), listenerCalls_(view->GetListenerCalls()) {
  router_ = CreateRouter();
  textVisitor_ = new TextVisitor();
  std::weak_ptr<View> weakView = view_;
  textVisitor_->SetCallback(
      [weakView](const CefString& text) { BrowserHandler::OnFrameText(weakView, text); });
}

void BrowserHandler::OnFrameText(const std::weak_ptr<View>& view, const CefString& text) {
  if (std::shared_ptr<View> strong = view.lock()) strong->NotifyFrameText(text);
}

void BrowserHandler::OnAfterCreated(CefRefPtr<CefBrowser> browser) {
  CEF_REQUIRE_UI_THREAD();
  if (std::shared_ptr<View> view = GetView()) {
    view->AttachBrowser(browser);
    return;
  }
  // The view is gone (closed and purged, or released by Shutdown or the
  // interface's end) before its browser came: no view will ever close it.
  browser->GetHost()->CloseBrowser(false);
}

bool BrowserHandler::DoClose(CefRefPtr<CefBrowser> browser) {
  CEF_REQUIRE_UI_THREAD();
  return false;
}

void BrowserHandler::OnBeforeClose(CefRefPtr<CefBrowser> browser) {
  CEF_REQUIRE_UI_THREAD();
  if (std::shared_ptr<View> view = GetView()) view->ClearBrowser();
}

bool BrowserHandler::GetViewRect(CefRefPtr<CefBrowser> browser, CefRect& rect) {
  CEF_REQUIRE_UI_THREAD();
  std::shared_ptr<View> view = GetView();
  if (!view) return false;
  view->GetViewRect(rect);
  return true;
}

void BrowserHandler::OnPopupSize(CefRefPtr<CefBrowser> browser, const CefRect& rect) {
  CEF_REQUIRE_UI_THREAD();
}

void BrowserHandler::OnPaint(CefRefPtr<CefBrowser> browser, PaintElementType type,
                             const RectList& dirtyRects, const void* buffer, int width,
                             int height) {
  CEF_REQUIRE_UI_THREAD();
  if (ListenerCalls::Scope listener{*listenerCalls_}) listener->OnPaint(buffer, width, height);
}

void BrowserHandler::OnCursorChange(CefRefPtr<CefBrowser> browser, CefCursorHandle cursor,
                                    CursorType type, const CefCursorInfo& custom_cursor_info) {
  CEF_REQUIRE_UI_THREAD();
  if (ListenerCalls::Scope listener{*listenerCalls_}) listener->OnCursorChange(cursor);
}

}  // namespace web
