#ifndef CEF_INCLUDE_WRAPPER_CEF_MESSAGE_ROUTER_H_
#define CEF_INCLUDE_WRAPPER_CEF_MESSAGE_ROUTER_H_

#include "include/cef_browser.h"
#include "include/cef_request_handler.h"

// Names of the script functions through which a page sends queries to the
// browser process.
struct CefMessageRouterConfig {
  CefMessageRouterConfig() : js_query_function("cefQuery"), js_cancel_function("cefQueryCancel") {}
  CefString js_query_function;
  CefString js_cancel_function;
};

// The browser-process side of the router: queries from pages go to the
// handlers added to it.
class CefMessageRouterBrowserSide : public virtual CefBase {
 public:
  class Callback : public virtual CefBase {
   public:
    virtual void Success(const CefString& response) = 0;
    virtual void Failure(int error_code, const CefString& error_message) = 0;
  };

  class Handler {
   public:
    virtual ~Handler() {}
    virtual bool OnQuery(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int64_t query_id,
                         const CefString& request, bool persistent,
                         CefRefPtr<Callback> callback) {
      return false;
    }
    virtual void OnQueryCanceled(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                 int64_t query_id) {}
  };

  // Null when a function name in `config` is empty.
  static CefRefPtr<CefMessageRouterBrowserSide> Create(const CefMessageRouterConfig& config);

  virtual bool AddHandler(Handler* handler, bool first) = 0;
  virtual bool RemoveHandler(Handler* handler) = 0;
  virtual int GetPendingCount(CefRefPtr<CefBrowser> browser, Handler* handler) = 0;
  virtual void OnBeforeClose(CefRefPtr<CefBrowser> browser) = 0;
  virtual void OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser) = 0;
  virtual void OnBeforeBrowse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame) = 0;
  virtual bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser,
                                        CefProcessId source_process,
                                        CefRefPtr<CefProcessMessage> message) = 0;
};

#endif  // CEF_INCLUDE_WRAPPER_CEF_MESSAGE_ROUTER_H_
