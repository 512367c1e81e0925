// Page-level callbacks of the browser handler: address changes, console
// messages, popups and frame loads.
#include "include/wrapper/cef_helpers.h"
#include "platform/Win32Api.h"
#include "BrowserHandler.h"
#include "View.h"

namespace web {

void BrowserHandler::OnAddressChange(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                     const CefString& url) {
  CEF_REQUIRE_UI_THREAD();
  std::shared_ptr<View> view = GetView();
  if (!view) return;
  if (view->GetBrowserId() != browser->GetIdentifier()) return;
  if (!frame->IsMain()) return;
  view->NotifyAddressChange(url);
}

bool BrowserHandler::OnConsoleMessage(CefRefPtr<CefBrowser> browser, const CefString& message,
                                      const CefString& source, int line) {
  CEF_REQUIRE_UI_THREAD();
  OutputDebugStringW(message.c_str());
  return true;
}

bool BrowserHandler::OnBeforePopup(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                   const CefString& target_url, const CefString& target_frame_name,
                                   const CefPopupFeatures& popupFeatures, CefWindowInfo& windowInfo,
                                   CefRefPtr<CefClient>& client, CefBrowserSettings& settings,
                                   bool* no_javascript_access) {
  CEF_REQUIRE_IO_THREAD();
  std::shared_ptr<View> view = GetView();
  if (!view) return true;
  bool handled = false;
  {
    auto listener = view->GetListener();
    if (listener) handled = listener->OnPopup(target_url.ToString().c_str());
  }
  if (!handled) view->LoadURL(target_url);
  // No popup window is ever created.
  return true;
}

void BrowserHandler::OnLoadStart(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame) {
  CEF_REQUIRE_UI_THREAD();
}

void BrowserHandler::OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                               int httpStatusCode) {
  CEF_REQUIRE_UI_THREAD();
  std::shared_ptr<View> view = GetView();
  if (!view) return;
  if (view->IsClosing()) {
    view->FinishClose();
    return;
  }
  frame->GetText(textVisitor_.get());
}

void BrowserHandler::OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                 ErrorCode errorCode, const CefString& errorText,
                                 const CefString& failedUrl) {
  CEF_REQUIRE_UI_THREAD();
}

}  // namespace web
