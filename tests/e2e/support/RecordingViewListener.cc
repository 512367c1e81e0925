/*
 * Stores a copy of what each callback brings under the monitor's mutex, and the update wakes the
 * waits, which test their condition again. Text and address waits search everything recorded so
 * far, while the pixel wait looks at the latest paint only.
 */
#include "RecordingViewListener.h"

#include <algorithm>

namespace e2e {

std::vector<int> Pixels::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  // Rows follow one another without padding, four bytes a pixel: at width 240, (3, 2) starts at (2
  // * 240 + 3) * 4 = 1932.
  size_t offset = (static_cast<size_t>(y) * width + x) * 4;
  return {bgra[offset], bgra[offset + 1], bgra[offset + 2], bgra[offset + 3]};
}

void RecordingViewListener::Note() {
  if (std::this_thread::get_id() == hostThread_) calledOnHostThread = true;
  // Update locks a mutex that is not recursive, so callbacks run Note before their own Update, not
  // inside it.
  if (closed) monitor.Update([&] { ++callsAfterClose; });
}

void RecordingViewListener::OnPaint(const void* buffer, int width, int height) {
  Note();
  const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
  Pixels copy{width, height, std::vector<uint8_t>(bytes, bytes + static_cast<size_t>(width) * height * 4)};
  monitor.Update([&] {
    // The first paint must be copied before the next line moves the pixels away.
    if (paints++ == 0) firstPaint = copy;
    lastPaint = std::move(copy);
  });
}

void RecordingViewListener::OnFrameText(const char* text) {
  Note();
  std::string copy = text;
  monitor.Update([&] { texts.push_back(copy); });
}

void RecordingViewListener::OnAddressChange(const char* url) {
  Note();
  std::string copy = url;
  monitor.Update([&] { addresses.push_back(copy); });
}

void RecordingViewListener::OnCursorChange(HCURSOR cursor) {
  Note();
  monitor.Update([&] { cursors.push_back(cursor); });
}

bool RecordingViewListener::OnPopup(const char* url) {
  Note();
  std::string copy = url;
  monitor.Update([&] { popups.push_back(copy); });
  return takePopups;
}

bool RecordingViewListener::WaitForText(const std::string& part) {
  return monitor.WaitUntil([&] {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& text) { return text.find(part) != std::string::npos; });
  });
}

bool RecordingViewListener::WaitForAddress(const std::string& url) {
  return monitor.WaitUntil([&] { return std::find(addresses.begin(), addresses.end(), url) != addresses.end(); });
}

bool RecordingViewListener::WaitForPixel(int x, int y, std::vector<int> bgra) {
  return monitor.WaitUntil([&] { return lastPaint.At(x, y) == bgra; });
}

}  // namespace e2e
