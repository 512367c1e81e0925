/*
 * Records what the engine reports and notes whether each callback arrived on its expected thread.
 * The engine client's callbacks first pass through Expect, then copy their arguments into plain
 * values and store them inside monitor.Update, so a test waiting on the same monitor sees complete
 * entries. Return values matter too, since they tell the engine whether to go on with a popup, a
 * close or a console message. The text visitor works alike but keeps its thread result as a field
 * of its own.
 */
#include "EngineTestClient.h"

#include <cstring>

#include "include/cef_task.h"

namespace e2e {

// Pixels lie row by row, four bytes each: with width 100, (2, 1) starts at (1 * 100 + 2) * 4 =
// 408. A point outside the image, or any point before the first paint, gives an empty vector,
// which equals no colour.
std::vector<int> Paint::At(int x, int y) const {
  size_t offset = (static_cast<size_t>(y) * width + x) * 4;
  if (x < 0 || y < 0 || x >= width || y >= height || offset + 3 >= pixels.size()) return {};
  return {pixels[offset], pixels[offset + 1], pixels[offset + 2], pixels[offset + 3]};
}

// Only ever sets the flag, so one stray callback stays visible to the end. The flag is atomic
// because this runs outside the monitor, on both the UI and IO threads.
void EngineTestClient::Expect(CefThreadId thread) {
  if (!CefCurrentlyOn(thread)) wrongThread = true;
}

bool EngineTestClient::OnBeforePopup(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, const CefString& target_url,
                                     const CefString&, const CefPopupFeatures&, CefWindowInfo&,
                                     CefRefPtr<CefClient>&, CefBrowserSettings&, bool*) {
  Expect(TID_IO);
  std::string url = target_url.ToString();
  monitor.Update([&] { popups.push_back(url); });
  // True cancels the popup, so only its URL remains.
  return true;
}

void EngineTestClient::OnAfterCreated(CefRefPtr<CefBrowser> created_browser) {
  Expect(TID_UI);
  monitor.Update([&] {
    browser = created_browser;
    created = true;
  });
}

bool EngineTestClient::DoClose(CefRefPtr<CefBrowser>) {
  Expect(TID_UI);
  monitor.Update([&] { doClose = true; });
  // False lets the engine carry on with the close, which later leads to OnBeforeClose.
  return false;
}

void EngineTestClient::OnBeforeClose(CefRefPtr<CefBrowser>) {
  Expect(TID_UI);
  monitor.Update([&] {
    beforeClose = true;
    // Drops the reference here because the browser must not be used after this callback.
    browser = nullptr;
  });
}

void EngineTestClient::OnLoadStart(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>) {
  Expect(TID_UI);
  monitor.Update([&] { ++loadStarts; });
}

void EngineTestClient::OnLoadEnd(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, int httpStatusCode) {
  Expect(TID_UI);
  LoadEnd end{frame->IsMain(), httpStatusCode, frame->GetURL().ToString(), frame};
  monitor.Update([&] { loadEnds.push_back(end); });
}

void EngineTestClient::OnLoadError(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, ErrorCode errorCode,
                                   const CefString&, const CefString& failedUrl) {
  Expect(TID_UI);
  std::string url = failedUrl.ToString();
  monitor.Update([&] { loadErrors.push_back(url); });
}

bool EngineTestClient::GetViewRect(CefRefPtr<CefBrowser>, CefRect& rect) {
  Expect(TID_UI);
  rect = CefRect(0, 0, width_, height_);
  return true;
}

void EngineTestClient::OnPaint(CefRefPtr<CefBrowser>, PaintElementType, const RectList&, const void* buffer,
                               int width, int height) {
  Expect(TID_UI);
  const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
  // The buffer belongs to the engine and is valid only during this call, hence the copy. Widening
  // before multiplying keeps the size out of int arithmetic.
  std::vector<uint8_t> pixels(bytes, bytes + static_cast<size_t>(width) * height * 4);
  monitor.Update([&] {
    // Image and count change in one update, so whoever sees the new count also sees its pixels.
    lastPaint = Paint{width, height, std::move(pixels)};
    ++paints;
  });
}

void EngineTestClient::OnCursorChange(CefRefPtr<CefBrowser>, CefCursorHandle cursor, CursorType type,
                                      const CefCursorInfo&) {
  Expect(TID_UI);
  monitor.Update([&] {
    // Both lists grow together, so one index names the same change in each.
    cursorTypes.push_back(type);
    cursorHandles.push_back(cursor);
  });
}

void EngineTestClient::OnAddressChange(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, const CefString& url) {
  Expect(TID_UI);
  std::string entry = (frame->IsMain() ? "main " : "sub ") + url.ToString();
  monitor.Update([&] { addresses.push_back(entry); });
}

bool EngineTestClient::OnConsoleMessage(CefRefPtr<CefBrowser>, const CefString& message, const CefString& source,
                                        int line) {
  Expect(TID_UI);
  std::string entry = message.ToString() + " @" + source.ToString() + ":" + std::to_string(line);
  monitor.Update([&] { consoleMessages.push_back(entry); });
  // True keeps the message out of the engine's own console output.
  return true;
}

void TextCatcher::Visit(const CefString& string) {
  bool engineThread = CefCurrentlyOn(TID_UI) || CefCurrentlyOn(TID_IO);
  std::string value = string.ToString();
  monitor.Update([&] {
    visited = true;
    text = value;
    onEngineThread = engineThread;
  });
}

}  // namespace e2e
