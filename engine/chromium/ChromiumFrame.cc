/*
 * Passes frame calls made on any thread to the owning browser, which posts the work to the UI
 * thread. Owner() copies the browser reference under the mutex, so a request runs with the lock
 * released and the browser kept alive. After Detach() requests do nothing and the visitor is not
 * called.
 */
#include "ChromiumFrame.h"

#include <atomic>

#include "ChromiumBrowser.h"

namespace chromium {

namespace {
// Shared by the frames of all browsers; the increment comes first, so identifiers start at 1.
std::atomic<int64_t> lastFrameIdentifier{0};
}  // namespace

ChromiumFrame::ChromiumFrame(CefRefPtr<ChromiumBrowser> browser, std::string frameId, bool isMain)
    : frameId_(std::move(frameId)), isMain_(isMain), identifier_(++lastFrameIdentifier), browser_(browser) {}

CefRefPtr<ChromiumBrowser> ChromiumFrame::Owner() {
  std::lock_guard<std::mutex> lock(mutex_);
  return browser_;
}

void ChromiumFrame::GetText(CefRefPtr<CefStringVisitor> visitor) {
  if (CefRefPtr<ChromiumBrowser> browser = Owner()) browser->RequestText(frameId_, visitor);
}

void ChromiumFrame::LoadURL(const CefString& url) {
  if (CefRefPtr<ChromiumBrowser> browser = Owner()) browser->RequestLoad(frameId_, url.ToString());
}

CefString ChromiumFrame::GetURL() {
  std::lock_guard<std::mutex> lock(mutex_);
  return CefString(url_);
}

CefRefPtr<CefBrowser> ChromiumFrame::GetBrowser() { return Owner().get(); }

void ChromiumFrame::SetURL(const std::string& url) {
  std::lock_guard<std::mutex> lock(mutex_);
  url_ = url;
}

void ChromiumFrame::Detach() {
  std::lock_guard<std::mutex> lock(mutex_);
  browser_ = nullptr;
}

}  // namespace chromium
