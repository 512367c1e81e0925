// What every fuzz target of the library shares: the library on the scripted
// engine, started once per fuzzing process, a listener that checks where it
// is called, and a reader over the fuzzer's input.
#ifndef WEB_FUZZ_FUZZHOST_H_
#define WEB_FUZZ_FUZZHOST_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "web/Web.h"

namespace webfuzz {

// Ends the process with `what` when `condition` fails: a finding.
void Check(bool condition, const char* what);

// The started interface. The first call creates and starts it, and arranges
// for Shutdown when the fuzzer exits.
web::WebInterface& Web();

// Waits until both engine threads have nothing left to do.
void Settle();

// Closes the view, lets the engine finish the close and purges it.
void CloseAndPurge(int id);

// A host listener that only checks that the library calls it on an engine
// thread and never on the host's.
class CheckingListener : public web::ViewListener {
 public:
  void OnPaint(const void* buffer, int width, int height) override;
  void OnFrameText(const char* text) override;
  void OnAddressChange(const char* url) override;
  void OnCursorChange(HCURSOR cursor) override;
  bool OnPopup(const char* url) override;

 private:
  static void CheckThread();
};

// Reads the fuzzer's bytes front to back; past the end it reads zeros.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool Empty() const { return offset_ >= size_; }
  uint8_t Byte();
  // Fills `out` with the next `size` bytes, zeros past the end.
  void Fill(void* out, size_t size);
  // Text up to the next `separator` byte (dropped) or the end, cut at its
  // first NUL as a host's C string would be.
  std::string Field(uint8_t separator);
  // The remaining bytes, cut the same way.
  std::string Rest();

 private:
  const uint8_t* data_;
  size_t size_;
  size_t offset_ = 0;
};

// Whether `text` is well-formed UTF-8, so that it survives the engine's
// UTF-16 round trip unchanged.
bool IsUtf8(const std::string& text);

}  // namespace webfuzz

#endif  // WEB_FUZZ_FUZZHOST_H_
