// An engine client for tests of the engine itself: records every callback
// and checks that each runs on the engine thread it belongs to.
#ifndef WEB_TESTS_E2E_ENGINETESTCLIENT_H_
#define WEB_TESTS_E2E_ENGINETESTCLIENT_H_

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "include/cef_client.h"
#include "support/WaitFor.h"

namespace e2e {

struct LoadEnd {
  bool isMain = false;
  int status = -1;
  std::string url;
  CefRefPtr<CefFrame> frame;
};

struct Paint {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  // B, G, R, A at (x, y).
  std::vector<int> At(int x, int y) const;
};

class EngineTestClient : public CefClient,
                         public CefLifeSpanHandler,
                         public CefLoadHandler,
                         public CefRenderHandler,
                         public CefDisplayHandler {
 public:
  EngineTestClient(int width, int height) : width_(width), height_(height) {}

  // CefClient
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }
  CefRefPtr<CefRenderHandler> GetRenderHandler() override { return this; }
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override { return this; }

  // CefLifeSpanHandler: UI thread, OnBeforePopup on the IO thread.
  bool OnBeforePopup(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, const CefString& target_url,
                     const CefString& target_frame_name, const CefPopupFeatures& popupFeatures,
                     CefWindowInfo& windowInfo, CefRefPtr<CefClient>& client, CefBrowserSettings& settings,
                     bool* no_javascript_access) override;
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override;
  bool DoClose(CefRefPtr<CefBrowser> browser) override;
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override;

  // CefLoadHandler: UI thread.
  void OnLoadStart(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame) override;
  void OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int httpStatusCode) override;
  void OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, ErrorCode errorCode,
                   const CefString& errorText, const CefString& failedUrl) override;

  // CefRenderHandler: UI thread.
  bool GetViewRect(CefRefPtr<CefBrowser> browser, CefRect& rect) override;
  void OnPaint(CefRefPtr<CefBrowser> browser, PaintElementType type, const RectList& dirtyRects,
               const void* buffer, int width, int height) override;
  void OnCursorChange(CefRefPtr<CefBrowser> browser, CefCursorHandle cursor, CursorType type,
                      const CefCursorInfo& custom_cursor_info) override;

  // CefDisplayHandler: UI thread.
  void OnAddressChange(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, const CefString& url) override;
  bool OnConsoleMessage(CefRefPtr<CefBrowser> browser, const CefString& message, const CefString& source,
                        int line) override;

  // What the callbacks recorded, under `monitor`.
  Monitor monitor;
  CefRefPtr<CefBrowser> browser;
  bool created = false;
  bool doClose = false;
  bool beforeClose = false;
  int loadStarts = 0;
  std::vector<LoadEnd> loadEnds;
  std::vector<std::string> loadErrors;  // the failed URLs
  std::vector<std::string> addresses;  // "main " or "sub " and the url
  std::vector<std::string> consoleMessages;
  std::vector<std::string> popups;
  std::vector<int> cursorTypes;
  std::vector<CefCursorHandle> cursorHandles;
  Paint lastPaint;
  int paints = 0;
  // Set by any callback that ran on the wrong thread.
  std::atomic<bool> wrongThread{false};

 private:
  void Expect(CefThreadId thread);

  const int width_;
  const int height_;

  IMPLEMENT_REFCOUNTING(EngineTestClient);
};

// A string visitor that keeps what it is given.
class TextCatcher : public CefStringVisitor {
 public:
  void Visit(const CefString& string) override;
  Monitor monitor;
  bool visited = false;
  std::string text;
  bool onEngineThread = false;

 private:
  IMPLEMENT_REFCOUNTING(TextCatcher);
};

}  // namespace e2e

#endif  // WEB_TESTS_E2E_ENGINETESTCLIENT_H_
