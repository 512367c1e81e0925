#include "ScriptedBrowser.h"

#include <atomic>
#include <cassert>

#include "Engine.h"

namespace scripted {

namespace {

std::atomic<int64_t> nextFrameIdentifier{1};

}  // namespace

ScriptedBrowser::ScriptedBrowser(int id, CefRefPtr<CefClient> client, std::string url)
    : id_(id), initialUrl_(std::move(url)), client_(client) {}

Event ScriptedBrowser::MakeEvent(EventKind kind) const {
  Event event;
  event.kind = kind;
  event.browserId = id_;
  event.thread = std::this_thread::get_id();
  return event;
}

CefRefPtr<CefClient> ScriptedBrowser::Client() {
  std::lock_guard<std::mutex> lock(mutex_);
  return client_;
}

bool ScriptedBrowser::IsClosed() {
  std::lock_guard<std::mutex> lock(mutex_);
  return closed_;
}

CefRefPtr<CefFrame> ScriptedBrowser::GetMainFrame() {
  return Frame(0).get();
}

CefRefPtr<ScriptedFrame> ScriptedBrowser::Frame(int index) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (closed_ || index < 0 || index >= static_cast<int>(frames_.size())) return nullptr;
  return frames_[index];
}

CefRect ScriptedBrowser::ViewRectAtCreation() {
  std::lock_guard<std::mutex> lock(mutex_);
  return viewRect_;
}

void ScriptedBrowser::CloseBrowser(bool force_close) {
  Event event = MakeEvent(EventKind::CloseBrowser);
  event.flag = force_close;
  Engine::Get().Record(event);
  CefRefPtr<ScriptedBrowser> self(this);
  Engine::Get().Post(TID_UI, [self] { self->Close(); });
}

void ScriptedBrowser::SendKeyEvent(const CefKeyEvent& key) {
  Event event = MakeEvent(EventKind::KeyEvent);
  event.key = key;
  Engine::Get().Record(event);
}

void ScriptedBrowser::SendMouseClickEvent(const CefMouseEvent& mouse, MouseButtonType type,
                                          bool mouseUp, int clickCount) {
  Event event = MakeEvent(EventKind::MouseClick);
  event.mouse = mouse;
  event.button = type;
  event.flag = mouseUp;
  event.clickCount = clickCount;
  Engine::Get().Record(event);
}

void ScriptedBrowser::SendMouseMoveEvent(const CefMouseEvent& mouse, bool mouseLeave) {
  Event event = MakeEvent(EventKind::MouseMove);
  event.mouse = mouse;
  event.flag = mouseLeave;
  Engine::Get().Record(event);
}

void ScriptedBrowser::SendMouseWheelEvent(const CefMouseEvent& mouse, int deltaX, int deltaY) {
  Event event = MakeEvent(EventKind::MouseWheel);
  event.mouse = mouse;
  event.deltaX = deltaX;
  event.deltaY = deltaY;
  Engine::Get().Record(event);
}

void ScriptedBrowser::SendFocusEvent(bool setFocus) {
  Event event = MakeEvent(EventKind::FocusEvent);
  event.flag = setFocus;
  Engine::Get().Record(event);
}

CefRect ScriptedBrowser::CurrentViewRect() {
  CefRect rect;
  CefRefPtr<CefClient> client = Client();
  CefRefPtr<CefRenderHandler> render = client ? client->GetRenderHandler() : nullptr;
  if (!render || !render->GetViewRect(this, rect)) return ViewRectAtCreation();
  return rect;
}

void ScriptedBrowser::Create() {
  assert(Engine::Get().Thread(TID_UI).IsCurrent());
  CefRefPtr<CefClient> client = Client();
  CefRefPtr<CefLifeSpanHandler> life = client ? client->GetLifeSpanHandler() : nullptr;
  if (life) life->OnAfterCreated(this);
  CefRect rect;
  CefRefPtr<CefRenderHandler> render = client ? client->GetRenderHandler() : nullptr;
  if (render) render->GetViewRect(this, rect);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    viewRect_ = rect;
  }
  Load(initialUrl_);
}

void ScriptedBrowser::Load(const std::string& url) {
  assert(Engine::Get().Thread(TID_UI).IsCurrent());
  if (IsClosed()) return;
  PageScript page = Engine::Get().PageFor(url);
  page.frames[0].url = url;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    frames_.clear();
    for (size_t i = 0; i < page.frames.size(); ++i)
      frames_.push_back(new ScriptedFrame(id_, static_cast<int>(i), page.frames[i]));
  }
  CefRefPtr<CefClient> client = Client();
  if (!client) return;
  CefRefPtr<CefDisplayHandler> display = client->GetDisplayHandler();
  CefRefPtr<CefLoadHandler> load = client->GetLoadHandler();
  for (size_t i = 0; i < page.frames.size(); ++i) {
    if (display) display->OnAddressChange(this, Frame(static_cast<int>(i)).get(), page.frames[i].url);
  }
  for (size_t i = 0; i < page.frames.size(); ++i) {
    if (load) load->OnLoadStart(this, Frame(static_cast<int>(i)).get());
  }
  const CefRect rect = CurrentViewRect();
  for (int i = 0; i < page.paints; ++i) Paint(PET_VIEW, rect.width, rect.height, page.paintColor);
  if (page.neverEnds) return;
  EndLoads(page);
  RunPageScript(page);
}

// Sub-frames end before the main frame, as their documents finish first.
void ScriptedBrowser::EndLoads(const PageScript& page) {
  for (size_t i = page.frames.size(); i-- > 0;) EndLoad(static_cast<int>(i), page.frames[i].status);
}

void ScriptedBrowser::RunPageScript(const PageScript& page) {
  for (const std::string& message : page.consoleMessages) WriteConsole(message);
  for (CefRenderHandler::CursorType type : page.cursors) ChangeCursor(type);
  CefRefPtr<ScriptedBrowser> self(this);
  for (const std::string& url : page.popups) {
    Engine::Get().Post(TID_IO, [self, url] { self->RequestPopup(url); });
  }
}

void ScriptedBrowser::EndLoad(int frameIndex, int status) {
  assert(Engine::Get().Thread(TID_UI).IsCurrent());
  CefRefPtr<CefClient> client = Client();
  CefRefPtr<CefLoadHandler> load = client ? client->GetLoadHandler() : nullptr;
  CefRefPtr<ScriptedFrame> frame = Frame(frameIndex);
  if (load && frame) load->OnLoadEnd(this, frame.get(), status);
}

void ScriptedBrowser::Paint(CefRenderHandler::PaintElementType type, int width, int height, uint32_t bgra) {
  assert(Engine::Get().Thread(TID_UI).IsCurrent());
  if (IsClosed() || width <= 0 || height <= 0) return;
  CefRefPtr<CefClient> client = Client();
  CefRefPtr<CefRenderHandler> render = client ? client->GetRenderHandler() : nullptr;
  if (!render) return;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, bgra);
  CefRenderHandler::RectList dirty{CefRect(0, 0, width, height)};
  render->OnPaint(this, type, dirty, pixels.data(), width, height);
}

void ScriptedBrowser::ChangeCursor(CefRenderHandler::CursorType type) {
  assert(Engine::Get().Thread(TID_UI).IsCurrent());
  CefRefPtr<CefClient> client = Client();
  CefRefPtr<CefRenderHandler> render = client ? client->GetRenderHandler() : nullptr;
  if (render && !IsClosed()) render->OnCursorChange(this, CursorHandle(type), type, CefCursorInfo());
}

void ScriptedBrowser::WriteConsole(const std::string& message) {
  assert(Engine::Get().Thread(TID_UI).IsCurrent());
  CefRefPtr<CefClient> client = Client();
  CefRefPtr<CefDisplayHandler> display = client ? client->GetDisplayHandler() : nullptr;
  CefRefPtr<ScriptedFrame> main = Frame(0);
  if (display) display->OnConsoleMessage(this, message, main ? main->Script().url : "", 1);
}

void ScriptedBrowser::ChangeAddress(int frameIndex, const std::string& url) {
  assert(Engine::Get().Thread(TID_UI).IsCurrent());
  CefRefPtr<CefClient> client = Client();
  CefRefPtr<CefDisplayHandler> display = client ? client->GetDisplayHandler() : nullptr;
  CefRefPtr<ScriptedFrame> frame = Frame(frameIndex);
  if (display && frame) display->OnAddressChange(this, frame.get(), url);
}

void ScriptedBrowser::RequestPopup(const std::string& url) {
  assert(Engine::Get().Thread(TID_IO).IsCurrent());
  CefRefPtr<CefClient> client = Client();
  CefRefPtr<CefLifeSpanHandler> life = client ? client->GetLifeSpanHandler() : nullptr;
  CefRefPtr<ScriptedFrame> main = Frame(0);
  if (!life || !main) return;
  CefPopupFeatures features;
  CefWindowInfo windowInfo;
  CefRefPtr<CefClient> popupClient = client;
  CefBrowserSettings settings;
  bool noJavascriptAccess = false;
  if (!life->OnBeforePopup(this, main.get(), url, "", features, windowInfo, popupClient, settings,
                           &noJavascriptAccess)) {
    // The engine would open a window here; the scripted one only says so.
    Event event = MakeEvent(EventKind::PopupCreated);
    event.url = url;
    Engine::Get().Record(event);
  }
}

void ScriptedBrowser::Close() {
  assert(Engine::Get().Thread(TID_UI).IsCurrent());
  if (IsClosed()) return;
  CefRefPtr<CefClient> client = Client();
  CefRefPtr<CefLifeSpanHandler> life = client ? client->GetLifeSpanHandler() : nullptr;
  Engine::Get().Record(MakeEvent(EventKind::DoClose));
  if (life && life->DoClose(this)) return;  // the embedder closes it itself
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
  }
  Engine::Get().Record(MakeEvent(EventKind::BeforeClose));
  if (life) life->OnBeforeClose(this);
  std::vector<CefRefPtr<ScriptedFrame>> frames;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    client_ = nullptr;
    frames.swap(frames_);
  }
  Engine::Get().Forget(id_);
}

ScriptedFrame::ScriptedFrame(int browserId, int index, const FrameScript& script)
    : browserId_(browserId), index_(index), identifier_(nextFrameIdentifier++), script_(script) {}

void ScriptedFrame::GetText(CefRefPtr<CefStringVisitor> visitor) {
  Event event;
  event.kind = EventKind::GetText;
  event.browserId = browserId_;
  event.frameIndex = index_;
  event.thread = std::this_thread::get_id();
  event.url = script_.url;
  Engine::Get().Record(event);
  std::string text = script_.text;
  Engine::Get().Post(TID_UI, [visitor, text] {
    if (visitor) visitor->Visit(text);
  });
}

void ScriptedFrame::LoadURL(const CefString& url) {
  Event event;
  event.kind = EventKind::LoadURL;
  event.browserId = browserId_;
  event.thread = std::this_thread::get_id();
  event.url = url.ToString();
  Engine::Get().Record(event);
  CefRefPtr<ScriptedBrowser> browser = Engine::Get().Find(browserId_);
  if (!browser) return;
  std::string target = event.url;
  Engine::Get().Post(TID_UI, [browser, target] { browser->Load(target); });
}

CefRefPtr<CefBrowser> ScriptedFrame::GetBrowser() {
  return Engine::Get().Find(browserId_).get();
}

}  // namespace scripted
