// A frame of a browser's page, named by the protocol's frame id.
#ifndef WEB_ENGINE_CHROMIUM_CHROMIUMFRAME_H_
#define WEB_ENGINE_CHROMIUM_CHROMIUMFRAME_H_

#include <mutex>
#include <string>

#include "include/cef_browser.h"
#include "include/cef_frame.h"

namespace chromium {

class ChromiumBrowser;

class ChromiumFrame : public CefFrame {
 public:
  ChromiumFrame(CefRefPtr<ChromiumBrowser> browser, std::string frameId, bool isMain);

  // CefFrame: any thread.
  void GetText(CefRefPtr<CefStringVisitor> visitor) override;
  void LoadURL(const CefString& url) override;
  bool IsMain() override { return isMain_; }
  int64_t GetIdentifier() override { return identifier_; }
  CefString GetURL() override;
  CefRefPtr<CefBrowser> GetBrowser() override;

  // UI thread: the load in progress, as the page events tell it.
  const std::string& frameId() const { return frameId_; }
  void SetURL(const std::string& url);
  bool loading = false;
  int httpStatus = 0;
  std::string pendingURL;  // where the load in progress goes

  // UI thread, when the browser closes: breaks the cycle with the browser.
  void Detach();

 private:
  CefRefPtr<ChromiumBrowser> Owner();

  // Set once at construction.
  const std::string frameId_;
  const bool isMain_;
  const int64_t identifier_;

  mutable std::mutex mutex_;  // guards what other threads read
  CefRefPtr<ChromiumBrowser> browser_;
  std::string url_;

  IMPLEMENT_REFCOUNTING(ChromiumFrame);
};

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_CHROMIUMFRAME_H_
