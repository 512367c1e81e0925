// What webshot's view tells it: the latest pixels, kept for the PNG, and the
// frame texts and address changes, printed as they come.
#ifndef WEBSHOT_SHOTLISTENER_H_
#define WEBSHOT_SHOTLISTENER_H_

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "web/ViewListener.h"

class ShotListener : public web::ViewListener {
 public:
  // Engine threads.
  void OnPaint(const void* buffer, int width, int height) override;
  void OnFrameText(const char* text) override;
  void OnAddressChange(const char* url) override;
  void OnCursorChange(HCURSOR cursor) override {}
  bool OnPopup(const char* url) override;

  // Until a frame has finished loading and nothing has changed for `quiet`,
  // or `bound` has passed. True when there is something to write.
  bool WaitUntilSettled(std::chrono::milliseconds quiet, std::chrono::milliseconds bound);
  // The latest paint.
  void TakePixels(std::vector<uint8_t>& bgra, int& width, int& height);

 private:
  void Changed();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::chrono::steady_clock::time_point lastChange_ = std::chrono::steady_clock::now();
  bool loaded_ = false;
  std::vector<uint8_t> pixels_;
  int width_ = 0;
  int height_ = 0;
};

#endif  // WEBSHOT_SHOTLISTENER_H_
