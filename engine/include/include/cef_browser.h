#ifndef CEF_INCLUDE_CEF_BROWSER_H_
#define CEF_INCLUDE_CEF_BROWSER_H_

#include "include/cef_base.h"
#include "include/cef_frame.h"
#include "include/cef_values.h"

class CefBrowserHost;
class CefClient;

// A browser. Any thread may call it.
class CefBrowser : public virtual CefBase {
 public:
  virtual CefRefPtr<CefBrowserHost> GetHost() = 0;
  // Null once the browser has closed.
  virtual CefRefPtr<CefFrame> GetMainFrame() = 0;
  virtual int GetIdentifier() = 0;
  virtual bool IsSame(CefRefPtr<CefBrowser> that) = 0;
};

// The browser as its embedder drives it. Any thread may call it; input
// reaches the page in the order it was sent.
class CefBrowserHost : public virtual CefBase {
 public:
  typedef cef_mouse_button_type_t MouseButtonType;

  // Asks for a browser; it arrives later through the client's
  // CefLifeSpanHandler::OnAfterCreated on the UI thread. False when the
  // engine refuses the request.
  CEF_EXPORT static bool CreateBrowser(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client,
                                       const CefString& url, const CefBrowserSettings& settings,
                                       CefRefPtr<CefRequestContext> request_context);

  virtual CefRefPtr<CefBrowser> GetBrowser() = 0;
  virtual void CloseBrowser(bool force_close) = 0;
  virtual void WasResized() = 0;
  virtual void SendKeyEvent(const CefKeyEvent& event) = 0;
  virtual void SendMouseClickEvent(const CefMouseEvent& event, MouseButtonType type, bool mouseUp,
                                   int clickCount) = 0;
  virtual void SendMouseMoveEvent(const CefMouseEvent& event, bool mouseLeave) = 0;
  virtual void SendMouseWheelEvent(const CefMouseEvent& event, int deltaX, int deltaY) = 0;
  virtual void SendFocusEvent(bool setFocus) = 0;
};

#endif  // CEF_INCLUDE_CEF_BROWSER_H_
