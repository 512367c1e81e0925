#ifndef CEF_INCLUDE_CEF_REQUEST_HANDLER_H_
#define CEF_INCLUDE_CEF_REQUEST_HANDLER_H_

#include "include/cef_browser.h"

// Network requests of a browser. This system installs none.
class CefRequestHandler : public virtual CefBase {
 public:
  typedef cef_termination_status_t TerminationStatus;

  virtual bool OnBeforeBrowse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                              CefRefPtr<CefRequest> request, bool is_redirect) {
    return false;
  }
  virtual bool OnBeforeResourceLoad(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                    CefRefPtr<CefRequest> request) {
    return false;
  }
  virtual CefRefPtr<CefResourceHandler> GetResourceHandler(CefRefPtr<CefBrowser> browser,
                                                           CefRefPtr<CefFrame> frame,
                                                           CefRefPtr<CefRequest> request) {
    return nullptr;
  }
  virtual void OnResourceRedirect(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                  const CefString& old_url, CefString& new_url) {}
  virtual bool GetAuthCredentials(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                  bool isProxy, const CefString& host, int port,
                                  const CefString& realm, const CefString& scheme,
                                  CefRefPtr<CefAuthCallback> callback) {
    return false;
  }
  virtual bool OnQuotaRequest(CefRefPtr<CefBrowser> browser, const CefString& origin_url,
                              int64_t new_size, CefRefPtr<CefQuotaCallback> callback) {
    return false;
  }
  virtual void OnProtocolExecution(CefRefPtr<CefBrowser> browser, const CefString& url,
                                   bool& allow_os_execution) {}
  virtual bool OnCertificateError(cef_errorcode_t cert_error, const CefString& request_url,
                                  CefRefPtr<CefAllowCertificateErrorCallback> callback) {
    return false;
  }
  virtual bool OnBeforePluginLoad(CefRefPtr<CefBrowser> browser, const CefString& url,
                                  const CefString& policy_url, CefRefPtr<CefWebPluginInfo> info) {
    return false;
  }
  virtual void OnPluginCrashed(CefRefPtr<CefBrowser> browser, const CefString& plugin_path) {}
  virtual void OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser,
                                         TerminationStatus status) {}
};

#endif  // CEF_INCLUDE_CEF_REQUEST_HANDLER_H_
