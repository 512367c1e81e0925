// The process's debugger output (standard error on this platform), taken
// line by line while the capture lives: lines that `take` accepts are kept
// from the output, every other line goes on to standard error as before.
#ifndef WEB_TESTS_E2E_DEBUGOUTPUTCAPTURE_H_
#define WEB_TESTS_E2E_DEBUGOUTPUTCAPTURE_H_

#include <functional>
#include <string_view>
#include <thread>

namespace e2e {

class DebugOutputCapture {
 public:
  // Runs on the capture's own thread, once per line, without its line end.
  using LineTaker = std::function<bool(std::string_view line)>;

  explicit DebugOutputCapture(LineTaker take);
  ~DebugOutputCapture();
  DebugOutputCapture(const DebugOutputCapture&) = delete;
  DebugOutputCapture& operator=(const DebugOutputCapture&) = delete;

  bool capturing() const { return reader_.joinable(); }

 private:
  void ReadLoop(int from);
  void Forward(std::string_view text) const;

  LineTaker take_;
  int original_ = -1;  // standard error as it was
  std::thread reader_;
};

}  // namespace e2e

#endif  // WEB_TESTS_E2E_DEBUGOUTPUTCAPTURE_H_
