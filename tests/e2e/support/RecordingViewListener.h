// A host's view listener that records what its view tells it, and on which
// thread.
#ifndef WEB_TESTS_E2E_RECORDINGVIEWLISTENER_H_
#define WEB_TESTS_E2E_RECORDINGVIEWLISTENER_H_

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "support/WaitFor.h"
#include "web/ViewListener.h"

namespace e2e {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bgra;
  // B, G, R, A at (x, y); empty outside.
  std::vector<int> At(int x, int y) const;
};

class RecordingViewListener : public web::ViewListener {
 public:
  RecordingViewListener() : hostThread_(std::this_thread::get_id()) {}

  void OnPaint(const void* buffer, int width, int height) override;
  void OnFrameText(const char* text) override;
  void OnAddressChange(const char* url) override;
  void OnCursorChange(HCURSOR cursor) override;
  bool OnPopup(const char* url) override;

  // Until true: one of the frame texts contains `part`.
  bool WaitForText(const std::string& part);
  bool WaitForAddress(const std::string& url);
  // Until the last paint has (b, g, r, a) at (x, y).
  bool WaitForPixel(int x, int y, std::vector<int> bgra);

  Monitor monitor;
  // Guarded by monitor.
  int paints = 0;
  Pixels firstPaint;
  Pixels lastPaint;
  std::vector<std::string> texts;
  std::vector<std::string> addresses;
  std::vector<HCURSOR> cursors;
  std::vector<std::string> popups;
  int callsAfterClose = 0;

  // What OnPopup answers.
  std::atomic<bool> takePopups{false};
  // Set by the test once it has closed the view.
  std::atomic<bool> closed{false};
  std::atomic<bool> calledOnHostThread{false};

 private:
  void Note();
  const std::thread::id hostThread_;
};

}  // namespace e2e

#endif  // WEB_TESTS_E2E_RECORDINGVIEWLISTENER_H_
