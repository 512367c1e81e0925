#include "View.h"

#include <utility>

#include "BrowserHandler.h"

namespace web {

namespace {
constexpr char kBlankPage[] = "about:blank";
}  // namespace

View::View(const ViewDesc& desc, ViewListener* listener)
    : desc_(desc), listenerCalls_(std::make_shared<ListenerCalls>(listener)) {
  state_.store(Open);
}

View::~View() {
  // No wait: the last reference may go on an engine thread, and a view
  // destroyed without Close never promised its host one.
  listenerCalls_->Clear();
}

void View::SetHandler(CefRefPtr<BrowserHandler> handler) {
  handler_ = std::move(handler);
}

bool View::ReplaceBrowser(CefRefPtr<CefBrowser> browser) {
  // Declared before the lock, so released after it.
  CefRefPtr<CefBrowser> previous;
  std::lock_guard<std::mutex> lock(browserMutex_);
  previous = std::move(browser_);
  browser_ = std::move(browser);
  return IsClosed();
}

void View::AttachBrowser(CefRefPtr<CefBrowser> browser) {
  // The host closed the view before this browser existed: the page it
  // would show is stopped at once.
  if (ReplaceBrowser(browser) && browser) browser->GetHost()->CloseBrowser(false);
}

void View::ClearBrowser() {
  ReplaceBrowser(nullptr);
}

CefRefPtr<CefBrowser> View::GetBrowser() const {
  std::lock_guard<std::mutex> lock(browserMutex_);
  return browser_;
}

int View::GetBrowserId() const {
  CefRefPtr<CefBrowser> browser = GetBrowser();
  return browser ? browser->GetIdentifier() : 0;
}

void View::Close() {
  if (closeStarted_.exchange(true)) return;
  listenerCalls_->ClearAndWait();
  if (CloseWithoutBrowser()) return;
  state_.exchange(Closing);
  LoadURL(kBlankPage);
}

bool View::CloseWithoutBrowser() {
  std::lock_guard<std::mutex> lock(browserMutex_);
  if (browser_) return false;
  state_.exchange(Closed);
  return true;
}

void View::FinishClose() {
  if (CefRefPtr<CefBrowser> browser = GetBrowser()) browser->GetHost()->CloseBrowser(false);
  // The close request goes first: whoever sees Closed knows the engine has
  // been asked to close the browser.
  state_.exchange(Closed);
  ClearBrowser();
  handler_ = nullptr;
}

void View::GetViewRect(CefRect& rect) const {
  rect.Set(0, 0, desc_.width, desc_.height);
}

void View::LoadURL(const CefString& url) {
  CefRefPtr<CefBrowser> browser = GetBrowser();
  if (!browser) return;
  if (CefRefPtr<CefFrame> frame = browser->GetMainFrame()) frame->LoadURL(url);
}

void View::LoadURL(const char* url) {
  LoadURL(CefString(url));
}

void View::NotifyAddressChange(const CefString& url) {
  if (auto listener = GetListener()) listener->OnAddressChange(url.ToString().c_str());
}

void View::NotifyFrameText(const CefString& text) {
  if (auto listener = GetListener()) listener->OnFrameText(text.ToString().c_str());
}

}  // namespace web
