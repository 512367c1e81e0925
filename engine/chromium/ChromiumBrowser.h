// A windowless browser: one page target of the browser process, driven
// through its protocol session. It is its own CefBrowserHost.
//
// Its public operations may be called on any thread; they hand the work to
// the UI thread, where all of its protocol state lives and where every
// client callback but OnBeforePopup is made (that one on the IO thread).
//
// Closing (CloseBrowser, any thread):
//  1. on the UI thread the life-span handler's DoClose is asked; true leaves
//     the browser to the client;
//  2. the page target is closed (asked again when a load settles: the
//     browser drops a close that comes while a navigation is under way);
//  3. when the browser reports the target gone (or cannot, because the
//     connection broke), OnBeforeClose is called, the frames and the client
//     are released and the engine forgets the browser.
#ifndef WEB_ENGINE_CHROMIUM_CHROMIUMBROWSER_H_
#define WEB_ENGINE_CHROMIUM_CHROMIUMBROWSER_H_

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "ChromiumFrame.h"
#include "IsolatedWorld.h"
#include "Json.h"
#include "PngFrame.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"

namespace chromium {

class ChromiumBrowser : public CefBrowser, public CefBrowserHost {
 public:
  ChromiumBrowser(int identifier, CefRefPtr<CefClient> client, std::string url, bool transparent,
                  CefRect fallbackSize);

  // CefBrowser
  CefRefPtr<CefBrowserHost> GetHost() override { return this; }
  CefRefPtr<CefFrame> GetMainFrame() override;
  int GetIdentifier() override { return identifier_; }
  bool IsSame(CefRefPtr<CefBrowser> that) override { return that.get() == static_cast<CefBrowser*>(this); }

  // CefBrowserHost
  CefRefPtr<CefBrowser> GetBrowser() override { return this; }
  void CloseBrowser(bool force_close) override;
  void WasResized() override;
  void SendKeyEvent(const CefKeyEvent& event) override;
  void SendMouseClickEvent(const CefMouseEvent& event, MouseButtonType type, bool mouseUp,
                           int clickCount) override;
  void SendMouseMoveEvent(const CefMouseEvent& event, bool mouseLeave) override;
  void SendMouseWheelEvent(const CefMouseEvent& event, int deltaX, int deltaY) override;
  void SendFocusEvent(bool setFocus) override;

  // Frame requests, any thread.
  void RequestText(const std::string& frameId, CefRefPtr<CefStringVisitor> visitor);
  void RequestLoad(const std::string& frameId, const std::string& url);

  // UI thread: what the engine tells the browser.
  void Start();
  void OnTargetCreated(const std::string& targetId);
  void OnAttached(const std::string& session);
  void OnTargetLost();
  void OnDisconnected();
  void CloseNow();
  bool closed() const { return phase_ == Phase::Closed; }

 private:
  enum class Phase { Creating, Open, Closing, Closed };
  using ResponseHandler = std::function<void(bool ok, const Json& result)>;

  // Life cycle (ChromiumBrowser.cc).
  void PostToUi(std::function<void(ChromiumBrowser&)> work);
  void Command(const std::string& method, Json params, ResponseHandler onResponse = {});
  void Configure();
  void BeginClose();
  void CloseTarget();
  void RetryClose();
  void FinishClose();
  CefRect ViewRect();
  void ApplySize(const CefRect& rect);
  CefRefPtr<CefLifeSpanHandler> LifeSpanHandler();
  CefRefPtr<CefLoadHandler> LoadHandler();
  CefRefPtr<CefDisplayHandler> DisplayHandler();
  CefRefPtr<CefRenderHandler> RenderHandler();

  // Page events (BrowserPageEvents.cc).
  void OnPageEvent(const std::string& method, const Json& params);
  CefRefPtr<ChromiumFrame> FrameFor(const std::string& frameId);
  void OnFrameAttached(const Json& params);
  void OnFrameDetached(const Json& params);
  void OnFrameStartedNavigating(const Json& params);
  void OnFrameStartedLoading(const Json& params);
  void OnFrameStoppedLoading(const Json& params);
  void OnFrameNavigated(const Json& params);
  void OnNavigatedWithinDocument(const Json& params);
  void OnRequestWillBeSent(const Json& params);
  void OnResponseReceived(const Json& params);
  void OnLoadingFailed(const Json& params);
  void OnWindowOpen(const Json& params);
  void OnConsoleApiCalled(const Json& params);
  void OnExceptionThrown(const Json& params);
  void OnScreencastFrame(const Json& params);
  void OnDialogOpening(const Json& params);
  void ReportAddress(CefRefPtr<ChromiumFrame> frame, const std::string& url);

  // Input and the cursor (BrowserInput.cc).
  void TrackCursor(int x, int y);
  void OnCursorAnswer(bool ok, const Json& result);

  // Set once at construction.
  const int identifier_;
  const std::string initialURL_;
  const bool transparent_;
  const CefRect fallbackSize_;

  std::mutex mainFrameMutex_;  // GetMainFrame is asked on any thread
  CefRefPtr<ChromiumFrame> mainFrame_;

  // UI thread only (the client is set before the browser is shared).
  CefRefPtr<CefClient> client_;
  Phase phase_ = Phase::Creating;
  bool connected_ = true;
  std::string targetId_;
  std::string session_;
  // The world of the engine's own scripts: page text and the cursor.
  IsolatedWorld world_;
  std::map<std::string, CefRefPtr<ChromiumFrame>> frames_;
  struct DocumentRequest {
    std::string frameId;
    std::string url;
  };
  std::map<std::string, DocumentRequest> documentRequests_;
  bool firstLoadUnreported_ = true;
  int closeRetries_ = 0;
  CefRect size_;
  Bitmap lastPaint_;
  int heldButtons_ = 0;
  int cursorType_ = -1;
  bool cursorQueryInFlight_ = false;
  bool cursorPointQueued_ = false;
  int queuedCursorX_ = 0;
  int queuedCursorY_ = 0;

  IMPLEMENT_REFCOUNTING(ChromiumBrowser);
};

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_CHROMIUMBROWSER_H_
