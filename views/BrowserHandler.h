#ifndef WEB_VIEWS_BROWSERHANDLER_H_
#define WEB_VIEWS_BROWSERHANDLER_H_

#include <memory>

#include "include/cef_client.h"
#include "include/wrapper/cef_message_router.h"
#include "ListenerCall.h"
#include "TextVisitor.h"

namespace web {

class View;

// The engine client of one view. It holds its view weakly: every callback
// that reaches the view first takes a strong reference and does nothing
// when the view is gone, except OnAfterCreated, which then asks the new
// browser to close. Paints and cursor changes need only the listener:
// they go through the listener guard that the handler shares with its view,
// with no reference to the view taken. The guard outlives the view and has
// no listener once the view is closed or destroyed, so they then do nothing
// either.
class BrowserHandler : public CefClient,
                       public CefDisplayHandler,
                       public CefLifeSpanHandler,
                       public CefLoadHandler,
                       public CefRenderHandler,
                       public CefRequestHandler {
 public:
  // Host thread.
  explicit BrowserHandler(std::shared_ptr<View> view);

  std::shared_ptr<View> GetView() const { return view_.lock(); }
  CefRefPtr<TextVisitor> GetTextVisitor() const { return textVisitor_; }

  // Passes a frame's text to the view, if it still exists. Runs on the
  // thread that delivers the text.
  static void OnFrameText(const std::weak_ptr<View>& view, const CefString& text);

  // CefClient: any engine thread.
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override { return this; }
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }
  CefRefPtr<CefRenderHandler> GetRenderHandler() override { return this; }

  // CefDisplayHandler: engine UI thread.
  void OnAddressChange(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                       const CefString& url) override;
  bool OnConsoleMessage(CefRefPtr<CefBrowser> browser, const CefString& message,
                        const CefString& source, int line) override;

  // CefLifeSpanHandler: OnBeforePopup on the engine IO thread, the others
  // on the engine UI thread.
  bool OnBeforePopup(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                     const CefString& target_url, const CefString& target_frame_name,
                     const CefPopupFeatures& popupFeatures, CefWindowInfo& windowInfo,
                     CefRefPtr<CefClient>& client, CefBrowserSettings& settings,
                     bool* no_javascript_access) override;
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override;
  bool DoClose(CefRefPtr<CefBrowser> browser) override;
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override;

  // CefLoadHandler: engine UI thread.
  void OnLoadStart(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame) override;
  void OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                 int httpStatusCode) override;
  void OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, ErrorCode errorCode,
                   const CefString& errorText, const CefString& failedUrl) override;

  // CefRenderHandler: engine UI thread.
  bool GetViewRect(CefRefPtr<CefBrowser> browser, CefRect& rect) override;
  void OnPopupSize(CefRefPtr<CefBrowser> browser, const CefRect& rect) override;
  void OnPaint(CefRefPtr<CefBrowser> browser, PaintElementType type, const RectList& dirtyRects,
               const void* buffer, int width, int height) override;
  void OnCursorChange(CefRefPtr<CefBrowser> browser, CefCursorHandle cursor, CursorType type,
                      const CefCursorInfo& custom_cursor_info) override;

 private:
  // Set on the host thread during construction, then only read.
  CefRefPtr<CefMessageRouterBrowserSide> router_;
  std::weak_ptr<View> view_;
  std::shared_ptr<ListenerCalls> listenerCalls_;
  CefRefPtr<TextVisitor> textVisitor_;

  IMPLEMENT_REFCOUNTING(BrowserHandler);
};

}  // namespace web

#endif  // WEB_VIEWS_BROWSERHANDLER_H_
