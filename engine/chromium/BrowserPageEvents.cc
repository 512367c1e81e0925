// The page session's events, turned into the client's load, display,
// render and life-span callbacks. UI thread, except popups (IO thread).
#include <cassert>
#include <utility>

#include "Base64.h"
#include "ChromiumBrowser.h"
#include "ConsoleMessage.h"
#include "Engine.h"

namespace chromium {

namespace {

using EventMember = void (ChromiumBrowser::*)(const Json&);

}  // namespace

void ChromiumBrowser::OnPageEvent(const std::string& method, const Json& params) {
  assert(OnUiThread());
  if (method == "Page.screencastFrame") return OnScreencastFrame(params);
  // The world follows its contexts in every phase: a text may be asked for
  // before the browser is open.
  world_.OnPageEvent(method, params);
  if (phase_ != Phase::Open && phase_ != Phase::Closing) return;
  if (phase_ == Phase::Closing && method == "Page.frameStoppedLoading") RetryClose();
  static const std::map<std::string, EventMember> kHandlers = {
      {"Page.frameAttached", &ChromiumBrowser::OnFrameAttached},
      {"Page.frameDetached", &ChromiumBrowser::OnFrameDetached},
      {"Page.frameStartedNavigating", &ChromiumBrowser::OnFrameStartedNavigating},
      {"Page.frameStartedLoading", &ChromiumBrowser::OnFrameStartedLoading},
      {"Page.frameStoppedLoading", &ChromiumBrowser::OnFrameStoppedLoading},
      {"Page.frameNavigated", &ChromiumBrowser::OnFrameNavigated},
      {"Page.navigatedWithinDocument", &ChromiumBrowser::OnNavigatedWithinDocument},
      {"Page.windowOpen", &ChromiumBrowser::OnWindowOpen},
      {"Page.javascriptDialogOpening", &ChromiumBrowser::OnDialogOpening},
      {"Network.requestWillBeSent", &ChromiumBrowser::OnRequestWillBeSent},
      {"Network.responseReceived", &ChromiumBrowser::OnResponseReceived},
      {"Network.loadingFailed", &ChromiumBrowser::OnLoadingFailed},
      {"Runtime.consoleAPICalled", &ChromiumBrowser::OnConsoleApiCalled},
      {"Runtime.exceptionThrown", &ChromiumBrowser::OnExceptionThrown},
  };
  auto it = kHandlers.find(method);
  if (it != kHandlers.end()) (this->*(it->second))(params);
}

CefRefPtr<ChromiumFrame> ChromiumBrowser::FrameFor(const std::string& frameId) {
  auto it = frames_.find(frameId);
  if (it != frames_.end()) return it->second;
  CefRefPtr<ChromiumFrame> frame = new ChromiumFrame(this, frameId, frameId == targetId_);
  frames_[frameId] = frame;
  return frame;
}

// The requests of a frame go out once the registry knows it as this page's
// (TargetRegistry): the session reports a frame when it is attached and
// whenever it navigates, before it asks for anything.
void ChromiumBrowser::OnFrameAttached(const Json& params) {
  std::string frameId = StringAt(params, "frameId");
  if (!frameId.empty()) Engine::Instance().targets().AdmitFrame(frameId, identifier_);
}

void ChromiumBrowser::OnFrameDetached(const Json& params) {
  std::string frameId = StringAt(params, "frameId");
  // A frame swapped into another process lives on.
  if (frameId != targetId_ && StringAt(params, "reason") != "swap") Engine::Instance().targets().ForgetFrame(frameId);
  auto it = frames_.find(frameId);
  // The main frame stays for the browser's whole life.
  if (it == frames_.end() || frameId == targetId_) return;
  it->second->Detach();
  frames_.erase(it);
}

void ChromiumBrowser::OnFrameStartedNavigating(const Json& params) {
  std::string frameId = StringAt(params, "frameId");
  if (frameId.empty()) return;
  Engine::Instance().targets().AdmitFrame(frameId, identifier_);
  FrameFor(frameId)->pendingURL = StringAt(params, "url");
  // The page's first document starts loading as the page resumes, before
  // its session can report that: its navigation's start stands for it.
  if (frameId == targetId_ && firstLoadUnreported_) OnFrameStartedLoading(params);
}

void ChromiumBrowser::OnFrameStartedLoading(const Json& params) {
  std::string frameId = StringAt(params, "frameId");
  if (frameId.empty()) return;
  if (frameId == targetId_) firstLoadUnreported_ = false;
  CefRefPtr<ChromiumFrame> frame = FrameFor(frameId);
  if (frame->loading) return;  // the browser reports one load more than once
  frame->loading = true;
  frame->httpStatus = 0;
  if (CefRefPtr<CefLoadHandler> handler = LoadHandler()) handler->OnLoadStart(this, frame.get());
}

void ChromiumBrowser::OnFrameStoppedLoading(const Json& params) {
  auto it = frames_.find(StringAt(params, "frameId"));
  if (it == frames_.end() || !it->second->loading) return;
  CefRefPtr<ChromiumFrame> frame = it->second;
  frame->loading = false;
  if (CefRefPtr<CefLoadHandler> handler = LoadHandler()) handler->OnLoadEnd(this, frame.get(), frame->httpStatus);
}

void ChromiumBrowser::ReportAddress(CefRefPtr<ChromiumFrame> frame, const std::string& url) {
  frame->SetURL(url);
  if (CefRefPtr<CefDisplayHandler> handler = DisplayHandler()) handler->OnAddressChange(this, frame.get(), CefString(url));
}

void ChromiumBrowser::OnFrameNavigated(const Json& params) {
  const Json& description = ObjectAt(params, "frame");
  std::string frameId = StringAt(description, "id");
  if (frameId.empty()) return;
  Engine::Instance().targets().AdmitFrame(frameId, identifier_);
  ReportAddress(FrameFor(frameId), StringAt(description, "url") + StringAt(description, "urlFragment"));
}

void ChromiumBrowser::OnNavigatedWithinDocument(const Json& params) {
  std::string frameId = StringAt(params, "frameId");
  if (frameId.empty()) return;
  ReportAddress(FrameFor(frameId), StringAt(params, "url"));
}

void ChromiumBrowser::OnRequestWillBeSent(const Json& params) {
  if (StringAt(params, "type") != "Document") return;
  documentRequests_[StringAt(params, "requestId")] = {StringAt(params, "frameId"),
                                                      StringAt(ObjectAt(params, "request"), "url")};
}

void ChromiumBrowser::OnResponseReceived(const Json& params) {
  if (StringAt(params, "type") != "Document") return;
  documentRequests_.erase(StringAt(params, "requestId"));
  auto it = frames_.find(StringAt(params, "frameId"));
  if (it == frames_.end()) return;
  it->second->httpStatus = static_cast<int>(IntAt(ObjectAt(params, "response"), "status"));
}

void ChromiumBrowser::OnLoadingFailed(const Json& params) {
  auto request = documentRequests_.find(StringAt(params, "requestId"));
  if (request == documentRequests_.end()) return;
  DocumentRequest failed = request->second;
  documentRequests_.erase(request);
  auto it = frames_.find(failed.frameId);
  if (it == frames_.end()) return;
  CefLoadHandler::ErrorCode code = BoolAt(params, "canceled") ? ERR_ABORTED : ERR_FAILED;
  if (CefRefPtr<CefLoadHandler> handler = LoadHandler()) {
    handler->OnLoadError(this, it->second.get(), code, CefString(StringAt(params, "errorText")),
                         CefString(failed.url));
  }
}

// The popup itself loads nothing: its requests fail and its target is
// closed (TargetRegistry). The client only hears of it, on the IO thread.
void ChromiumBrowser::OnWindowOpen(const Json& params) {
  CefRefPtr<CefClient> client = client_;
  CefRefPtr<CefFrame> frame = GetMainFrame();
  if (!client) return;
  CefRefPtr<ChromiumBrowser> self(this);
  std::string url = StringAt(params, "url");
  std::string name = StringAt(params, "windowName");
  Engine::Instance().Post(TID_IO, [self, client, frame, url, name] {
    assert(Engine::Instance().CurrentlyOn(TID_IO));
    CefRefPtr<CefLifeSpanHandler> handler = client->GetLifeSpanHandler();
    if (!handler) return;
    CefPopupFeatures features;
    CefWindowInfo windowInfo;
    CefRefPtr<CefClient> popupClient = client;
    CefBrowserSettings settings;
    bool noJavascriptAccess = false;
    handler->OnBeforePopup(self.get(), frame, CefString(url), CefString(name), features, windowInfo, popupClient,
                           settings, &noJavascriptAccess);
  });
}

void ChromiumBrowser::OnDialogOpening(const Json& params) {
  // Nobody can answer a dialog of a windowless page: dismiss it, and let a
  // page that asks before it is left go (a close must not hang on it).
  bool leave = StringAt(params, "type") == "beforeunload";
  Command("Page.handleJavaScriptDialog", {{"accept", leave}});
}

void ChromiumBrowser::OnConsoleApiCalled(const Json& params) {
  ConsoleMessage message = FromConsoleCall(params);
  if (CefRefPtr<CefDisplayHandler> handler = DisplayHandler()) {
    handler->OnConsoleMessage(this, CefString(message.text), CefString(message.source), message.line);
  }
}

void ChromiumBrowser::OnExceptionThrown(const Json& params) {
  ConsoleMessage message = FromException(params);
  if (CefRefPtr<CefDisplayHandler> handler = DisplayHandler()) {
    handler->OnConsoleMessage(this, CefString(message.text), CefString(message.source), message.line);
  }
}

// Every frame is acknowledged at once so that the next one can come; a
// frame that a later one, already waiting behind it, supersedes is not even
// decoded (a slow host paints the newest frame, not a backlog), and a frame
// equal to the last painted one is no change and is not painted. The frame
// is decoded into the engine's buffers and changes places with the last
// paint, so that a stream of frames takes no new storage for pixels.
void ChromiumBrowser::OnScreencastFrame(const Json& params) {
  Command("Page.screencastFrameAck", {{"sessionId", IntAt(params, "sessionId")}});
  if (phase_ != Phase::Open || Engine::Instance().NewerFrameWaits(session_)) return;
  FrameBuffers& buffers = Engine::Instance().frameBuffers();
  Bitmap& decoded = buffers.bitmap;
  if (!DecodeBase64(TextAt(params, "data"), buffers.png) || !DecodePng(buffers.png, decoded)) return;
  if (decoded.width == lastPaint_.width && decoded.height == lastPaint_.height &&
      decoded.pixels == lastPaint_.pixels) {
    return;
  }
  std::swap(lastPaint_, decoded);
  if (CefRefPtr<CefRenderHandler> handler = RenderHandler()) {
    CefRenderHandler::RectList dirty = {CefRect(0, 0, lastPaint_.width, lastPaint_.height)};
    handler->OnPaint(this, PET_VIEW, dirty, lastPaint_.pixels.data(), lastPaint_.width, lastPaint_.height);
  }
}

}  // namespace chromium
