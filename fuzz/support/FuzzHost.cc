/*
 * Runs the library inside a fuzzing process and turns each broken expectation into an abort. Web
 * creates and starts the interface on first use and remembers the calling thread, against which
 * the listener later compares its own. Input cuts the fuzzer's bytes into records and fields,
 * moving one offset forward that never passes the end.
 */
#include "FuzzHost.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "scripted/ScriptedEngine.h"

namespace webfuzz {

namespace {

web::WebInterface* startedWeb = nullptr;
std::thread::id hostThread;

// Takes the log lines instead of standard output, and checks each.
class CheckingLogSink : public web::LogSink {
 public:
  void Log(int level, const char* text, int length) override {
    Check(text != nullptr && length >= 0 && length <= 4095, "a log line within its buffer");
    Check(std::strlen(text) == static_cast<size_t>(length), "a log line's length is its text's");
  }
};
// Static, because the interface holds its address until ShutdownAtExit detaches it.
CheckingLogSink logSink;

// The sink stays attached during Shutdown, so lines logged there are checked too, and is detached
// before the delete.
void ShutdownAtExit() {
  if (!startedWeb) return;
  startedWeb->Shutdown();
  startedWeb->SetLogSink(nullptr);
  delete startedWeb;
  startedWeb = nullptr;
}

}  // namespace

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

web::WebInterface& Web() {
  if (startedWeb) return *startedWeb;
  // Set before the engine starts, so that every listener call has a thread to compare with.
  hostThread = std::this_thread::get_id();
  Check(CreateWebInterface(&startedWeb, WEB_SCRIPTED_ENGINE_DIR), "CreateWebInterface");
  startedWeb->SetLogSink(&logSink);
  Check(startedWeb->Startup(WEB_SCRIPTED_ENGINE_DIR), "Startup");
  // Before the engine's own objects are destroyed at exit.
  std::atexit(ShutdownAtExit);
  return *startedWeb;
}

void Settle() { Check(scripted::WaitUntilIdle(), "the engine did not become idle"); }

void CloseAndPurge(int id) {
  Web().CloseView(id);
  Settle();
  Web().PurgeClosedViews();
}

void CheckingListener::CheckThread() {
  Check(std::this_thread::get_id() != hostThread, "a listener call on the host's thread");
}
void CheckingListener::OnPaint(const void* buffer, int width, int height) {
  CheckThread();
  Check(buffer != nullptr, "a paint without pixels");
}
void CheckingListener::OnFrameText(const char* text) {
  CheckThread();
  Check(text != nullptr, "frame text without text");
}
void CheckingListener::OnAddressChange(const char* url) {
  CheckThread();
  Check(url != nullptr, "an address change without address");
}
void CheckingListener::OnCursorChange(HCURSOR) { CheckThread(); }
bool CheckingListener::OnPopup(const char* url) {
  CheckThread();
  Check(url != nullptr, "a popup without target");
  return false;
}

uint8_t Input::Byte() { return offset_ < size_ ? data_[offset_++] : 0; }

// With 5 bytes left and 12 wanted, 5 are copied, 7 are zeroed and the offset moves by 5.
void Input::Fill(void* out, size_t size) {
  const size_t available = offset_ < size_ ? std::min(size, size_ - offset_) : 0;
  std::memcpy(out, data_ + offset_, available);
  std::memset(static_cast<uint8_t*>(out) + available, 0, size - available);
  offset_ += available;
}

std::string Input::Field(uint8_t separator) {
  std::string field;
  while (offset_ < size_ && data_[offset_] != separator) field += static_cast<char>(data_[offset_++]);
  // Steps over the separator, so two in a row yield an empty field. Bytes after a NUL are consumed
  // although the result leaves them out.
  if (offset_ < size_) ++offset_;
  return std::string(field.c_str());  // as far as a host's C string reaches
}

std::string Input::Rest() {
  std::string rest(reinterpret_cast<const char*>(data_ + std::min(offset_, size_)),
                   size_ - std::min(offset_, size_));
  offset_ = size_;
  return std::string(rest.c_str());
}

bool IsUtf8(const std::string& text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = bytes[i];
    // Gives the number of continuation bytes. 0x80 to 0xC1 and anything above 0xF4 cannot start a
    // character and give -1.
    const int extra = lead < 0x80 ? 0 : lead >= 0xC2 && lead <= 0xDF ? 1
                      : lead >= 0xE0 && lead <= 0xEF ? 2 : lead >= 0xF0 && lead <= 0xF4 ? 3 : -1;
    // i + extra is the index of the character's last byte, so a sequence cut off by the end of the
    // text fails before it is read.
    if (extra < 0 || (extra > 0 && i + extra >= text.size())) return false;
    // The mask keeps the lead's payload bits: E2 82 AC has extra 2, starts from 0x02, goes to 0x82
    // and ends at 0x20AC.
    uint32_t code = lead & (0x7F >> extra);
    for (int k = 1; k <= extra; ++k) {
      if ((bytes[i + k] & 0xC0) != 0x80) return false;
      code = (code << 6) | (bytes[i + k] & 0x3F);
    }
    static const uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms (E0 80 80 decodes to 0, below 0x800), surrogates (ED A0 80 is 0xD800)
    // and values past Unicode's end (F4 90 80 80 is 0x110000).
    if (code < kMin[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace webfuzz
