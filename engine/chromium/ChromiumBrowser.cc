#include "ChromiumBrowser.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <string_view>

#include "Engine.h"

namespace chromium {

namespace {

constexpr char kWorldName[] = "webengine-isolated";

bool IsBlankPage(const std::string& url) {
  constexpr std::string_view kBlank = "about:blank";
  return url.size() >= kBlank.size() &&
         std::equal(kBlank.begin(), kBlank.end(), url.begin(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

constexpr char kPageTextScript[] =
    "(document.body || document.documentElement) ? "
    "(document.body || document.documentElement).innerText : ''";

}  // namespace

ChromiumBrowser::ChromiumBrowser(int identifier, CefRefPtr<CefClient> client, std::string url,
                                 bool transparent, CefRect fallbackSize)
    : identifier_(identifier),
      initialURL_(std::move(url)),
      transparent_(transparent),
      fallbackSize_(fallbackSize),
      client_(client),
      world_(kWorldName, [this](const std::string& method, Json params, IsolatedWorld::Answer answer) {
        // A closed page is asked nothing more.
        if (phase_ == Phase::Closed) return answer(false, Json::object());
        Command(method, std::move(params), std::move(answer));
      }) {}

CefRefPtr<CefFrame> ChromiumBrowser::GetMainFrame() {
  std::lock_guard<std::mutex> lock(mainFrameMutex_);
  return mainFrame_.get();
}

void ChromiumBrowser::PostToUi(std::function<void(ChromiumBrowser&)> work) {
  CefRefPtr<ChromiumBrowser> self(this);
  Engine::Instance().Post(TID_UI, [self, work = std::move(work)] { work(*self); });
}

void ChromiumBrowser::Command(const std::string& method, Json params, ResponseHandler onResponse) {
  assert(OnUiThread());
  if (session_.empty() || !connected_) {
    if (onResponse) onResponse(false, Json::object());
    return;
  }
  if (!onResponse) {
    Engine::Instance().client().Send(method, std::move(params), session_);
    return;
  }
  // The answer may come after the browser has closed: it keeps the browser.
  CefRefPtr<ChromiumBrowser> self(this);
  Engine::Instance().client().Send(method, std::move(params), session_,
                                   [self, onResponse](bool ok, const Json& result) { onResponse(ok, result); });
}

CefRefPtr<CefLifeSpanHandler> ChromiumBrowser::LifeSpanHandler() {
  return client_ ? client_->GetLifeSpanHandler() : nullptr;
}
CefRefPtr<CefLoadHandler> ChromiumBrowser::LoadHandler() { return client_ ? client_->GetLoadHandler() : nullptr; }
CefRefPtr<CefDisplayHandler> ChromiumBrowser::DisplayHandler() {
  return client_ ? client_->GetDisplayHandler() : nullptr;
}
CefRefPtr<CefRenderHandler> ChromiumBrowser::RenderHandler() {
  return client_ ? client_->GetRenderHandler() : nullptr;
}

CefRect ChromiumBrowser::ViewRect() {
  assert(OnUiThread());
  CefRect rect = fallbackSize_;
  if (CefRefPtr<CefRenderHandler> handler = RenderHandler()) {
    CefRect asked;
    if (handler->GetViewRect(this, asked) && asked.width > 0 && asked.height > 0) rect = asked;
  }
  return rect;
}

void ChromiumBrowser::Start() {
  assert(OnUiThread());
  size_ = ViewRect();
  Engine::Instance().targets().Create(this, initialURL_, size_.width, size_.height);
}

void ChromiumBrowser::OnTargetCreated(const std::string& targetId) {
  assert(OnUiThread());
  targetId_ = targetId;
}

void ChromiumBrowser::OnAttached(const std::string& session) {
  assert(OnUiThread());
  session_ = session;
  Engine::Instance().client().SetEventHandler(
      session_, [this](const std::string& method, const Json& params) { OnPageEvent(method, params); });
  if (phase_ != Phase::Creating) {
    // Closed while its target was being made.
    CloseTarget();
    return;
  }
  Configure();
}

// The page is still paused on its first document, the browser's address:
// its configuration is queued ahead of its resume, so it is in place before
// that document commits and paints, and the client hears of the browser
// before any event of the page reaches it.
void ChromiumBrowser::Configure() {
  assert(OnUiThread());
  Command("Page.enable", Json::object());
  Command("Runtime.enable", Json::object());
  Command("Network.enable", Json::object());
  if (transparent_) {
    Command("Emulation.setDefaultBackgroundColorOverride", {{"color", {{"r", 0}, {"g", 0}, {"b", 0}, {"a", 0}}}});
  }
  ApplySize(size_);
  phase_ = Phase::Open;
  {
    std::lock_guard<std::mutex> lock(mainFrameMutex_);
    mainFrame_ = FrameFor(targetId_);
  }
  if (CefRefPtr<CefLifeSpanHandler> handler = LifeSpanHandler()) handler->OnAfterCreated(this);
  if (phase_ != Phase::Open) return;
  Command("Runtime.runIfWaitingForDebugger", Json::object());
  // A target made on the blank page shows the browser's own empty document,
  // which loads nothing: the blank page is loaded like any other address.
  if (IsBlankPage(initialURL_)) Command("Page.navigate", {{"url", initialURL_}});
}

void ChromiumBrowser::ApplySize(const CefRect& rect) {
  Command("Emulation.setDeviceMetricsOverride",
          {{"width", rect.width}, {"height", rect.height}, {"deviceScaleFactor", 1}, {"mobile", false}});
  Command("Page.startScreencast",
          {{"format", "png"}, {"maxWidth", rect.width}, {"maxHeight", rect.height}, {"everyNthFrame", 1}});
}

void ChromiumBrowser::RequestLoad(const std::string& frameId, const std::string& url) {
  PostToUi([frameId, url](ChromiumBrowser& browser) {
    if (browser.phase_ != Phase::Open) return;
    Json params = {{"url", url}};
    if (frameId != browser.targetId_) params["frameId"] = frameId;
    browser.Command("Page.navigate", std::move(params));
  });
}

// The text comes from an isolated world, where the page's own scripts
// cannot change what innerText answers.
void ChromiumBrowser::RequestText(const std::string& frameId, CefRefPtr<CefStringVisitor> visitor) {
  if (!visitor) return;
  PostToUi([frameId, visitor](ChromiumBrowser& browser) {
    if (browser.phase_ == Phase::Closed) return;
    // The visitor hears on the UI thread, once per request.
    auto deliver = [visitor](bool ok, const Json& result) {
      assert(OnUiThread());
      const Json& value = ObjectAt(result, "result");
      visitor->Visit(CefString(ok ? StringAt(value, "value") : std::string()));
    };
    browser.world_.Evaluate(frameId, kPageTextScript, deliver);
  });
}

void ChromiumBrowser::CloseBrowser(bool force_close) {
  PostToUi([](ChromiumBrowser& browser) { browser.BeginClose(); });
}

void ChromiumBrowser::BeginClose() {
  assert(OnUiThread());
  if (phase_ == Phase::Closing || phase_ == Phase::Closed) return;
  CefRefPtr<CefLifeSpanHandler> handler = LifeSpanHandler();
  if (handler && handler->DoClose(this)) return;
  phase_ = Phase::Closing;
  if (!connected_ || targetId_.empty()) return FinishClose();
  CloseTarget();
}

void ChromiumBrowser::CloseTarget() {
  assert(OnUiThread());
  if (targetId_.empty() || !connected_) return;
  // The target's detachment (TargetRegistry) finishes the close; a refusal
  // finishes it at once.
  CefRefPtr<ChromiumBrowser> self(this);
  Engine::Instance().client().Send("Target.closeTarget", {{"targetId", targetId_}}, {},
                                   [self](bool ok, const Json&) {
                                     if (!ok && self->phase_ == Phase::Closing) self->FinishClose();
                                   });
}

// The browser forgets a close that comes during a navigation; once a load
// has stopped, the close is asked for again, a bounded number of times.
void ChromiumBrowser::RetryClose() {
  constexpr int kMaxCloseRetries = 3;
  if (closeRetries_ >= kMaxCloseRetries) return;
  ++closeRetries_;
  CloseTarget();
}

void ChromiumBrowser::OnTargetLost() {
  assert(OnUiThread());
  if (phase_ == Phase::Closed) return;
  if (phase_ != Phase::Closing) {
    // The page went on its own (it closed itself, or could not be made).
    if (CefRefPtr<CefLifeSpanHandler> handler = LifeSpanHandler()) handler->DoClose(this);
  }
  FinishClose();
}

void ChromiumBrowser::CloseNow() {
  assert(OnUiThread());
  if (phase_ == Phase::Closed) return;
  CloseTarget();
  FinishClose();
}

void ChromiumBrowser::OnDisconnected() {
  assert(OnUiThread());
  connected_ = false;
  if (phase_ == Phase::Closing) FinishClose();
}

void ChromiumBrowser::FinishClose() {
  assert(OnUiThread());
  if (phase_ == Phase::Closed) return;
  phase_ = Phase::Closed;
  CefRefPtr<ChromiumBrowser> self(this);  // the registry lets go below
  if (CefRefPtr<CefLifeSpanHandler> handler = LifeSpanHandler()) handler->OnBeforeClose(this);
  // Answers still owed to this page never come once it is gone.
  if (!session_.empty()) Engine::Instance().client().ForgetSession(session_);
  for (auto& [id, frame] : frames_) frame->Detach();
  frames_.clear();
  {
    std::lock_guard<std::mutex> lock(mainFrameMutex_);
    mainFrame_ = nullptr;
  }
  client_ = nullptr;
  // A closed browser paints no more. Whatever still holds it (a command the
  // browser never answers, such as a target's close) must not hold a frame.
  lastPaint_ = Bitmap();
  documentRequests_.clear();
  Engine::Instance().targets().Forget(this);
}

void ChromiumBrowser::WasResized() {
  PostToUi([](ChromiumBrowser& browser) {
    if (browser.phase_ != Phase::Open) return;
    browser.size_ = browser.ViewRect();
    browser.lastPaint_ = Bitmap();
    browser.ApplySize(browser.size_);
  });
}

}  // namespace chromium
