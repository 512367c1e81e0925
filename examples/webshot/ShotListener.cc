/*
 * Engine threads deliver paints, texts and addresses, which are stored or printed under one mutex,
 * while the host's thread sleeps in WaitUntilSettled and then copies the pixels out. Each change
 * restamps lastChange_ and wakes the waiter, which judges the state afresh.
 */
#include "ShotListener.h"

#include <cstdio>

// The caller must hold mutex_, which guards lastChange_.
void ShotListener::Changed() {
  lastChange_ = std::chrono::steady_clock::now();
  changed_.notify_all();
}

void ShotListener::OnPaint(const void* buffer, int width, int height) {
  const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
  std::lock_guard<std::mutex> lock(mutex_);
  // The buffer is the engine's and lives only for this call.
  pixels_.assign(bytes, bytes + static_cast<size_t>(width) * height * 4);
  width_ = width;
  height_ = height;
  Changed();
}

void ShotListener::OnFrameText(const char* text) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::printf("frame text:\n%s\n", text);
  std::fflush(stdout);
  loaded_ = true;
  Changed();
}

void ShotListener::OnAddressChange(const char* url) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::printf("address: %s\n", url);
  std::fflush(stdout);
  Changed();
}

// Does not call Changed, so a popup does not prolong the quiet period.
bool ShotListener::OnPopup(const char* url) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::printf("popup (opened in the view): %s\n", url);
  return false;
}

bool ShotListener::WaitUntilSettled(std::chrono::milliseconds quiet, std::chrono::milliseconds bound) {
  auto deadline = std::chrono::steady_clock::now() + bound;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    auto now = std::chrono::steady_clock::now();
    bool settled = loaded_ && width_ > 0 && now - lastChange_ >= quiet;
    // At the deadline a paint alone is enough, even if no frame text ever came.
    if (settled || now >= deadline) return width_ > 0;
    // Until there is both a load and a paint, no quiet period can end, so only a change or the
    // deadline matters.
    auto next = loaded_ && width_ > 0 ? std::min(deadline, lastChange_ + quiet) : deadline;
    changed_.wait_until(lock, next);
  }
}

void ShotListener::TakePixels(std::vector<uint8_t>& bgra, int& width, int& height) {
  std::lock_guard<std::mutex> lock(mutex_);
  bgra = pixels_;
  width = width_;
  height = height_;
}
