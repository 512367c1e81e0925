// Captures what the library writes to standard output and to the debugger
// output, for real on both targets: standard output through its file
// descriptor; the debugger output through standard error on POSIX (where
// the platform layer sends it) and, on Windows, through a vectored
// exception handler that takes the debug-print exceptions that
// OutputDebugString raises before any debugger would see them.
#ifndef WEB_TESTS_OUTPUTCAPTURE_H_
#define WEB_TESTS_OUTPUTCAPTURE_H_

#include <cstdio>
#include <string>

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace webtest {

// A new temporary file of this process's own, removed when it is closed;
// null when none can be made. On Windows the run time's tmpfile picks names
// that test processes running side by side can both pick, and then fails.
inline FILE* OpenTemporaryFile() {
#if defined(_WIN32)
  char directory[MAX_PATH];
  char name[MAX_PATH];
  if (!GetTempPathA(MAX_PATH, directory) || !GetTempFileNameA(directory, "cap", 0, name)) return nullptr;
  return std::fopen(name, "w+bD");  // D: removed once closed
#else
  return std::tmpfile();
#endif
}

// Redirects a file descriptor into a temporary file while it lives. Without
// a file nothing is redirected, and the capture is empty.
class DescriptorCapture {
 public:
  explicit DescriptorCapture(int fd) : fd_(fd), file_(OpenTemporaryFile()) {
    if (!file_) return;
    std::fflush(nullptr);
    saved_ = dup(fd_);
    dup2(fileno(file_), fd_);
  }
  ~DescriptorCapture() {
    Restore();
    if (file_) std::fclose(file_);
  }
  DescriptorCapture(const DescriptorCapture&) = delete;
  DescriptorCapture& operator=(const DescriptorCapture&) = delete;

  // Ends the capture and returns everything written meanwhile.
  std::string Text() {
    Restore();
    std::string text;
    if (!file_) return text;
    std::rewind(file_);
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) text.append(buffer, n);
    return text;
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(nullptr);
    dup2(saved_, fd_);
    close(saved_);
    saved_ = -1;
  }

  int fd_;
  FILE* file_;
  int saved_ = -1;
};

class StdoutCapture : public DescriptorCapture {
 public:
  StdoutCapture() : DescriptorCapture(1) {}
};

#if defined(_WIN32)

// Collects the text of every OutputDebugStringA/W call of the process while
// it lives (one capture at a time). Wide text is stored as UTF-8.
class DebugOutputCapture {
 public:
  DebugOutputCapture() {
    text_.clear();
    handler_ = AddVectoredExceptionHandler(1, &DebugOutputCapture::OnException);
  }
  ~DebugOutputCapture() { Stop(); }
  DebugOutputCapture(const DebugOutputCapture&) = delete;
  DebugOutputCapture& operator=(const DebugOutputCapture&) = delete;

  std::string Text() {
    Stop();
    return text_;
  }

 private:
  static constexpr DWORD kPrint = 0x40010006;      // DBG_PRINTEXCEPTION_C
  static constexpr DWORD kPrintWide = 0x4001000A;  // DBG_PRINTEXCEPTION_WIDE_C

  void Stop() {
    if (handler_) RemoveVectoredExceptionHandler(handler_);
    handler_ = nullptr;
  }

  // The count includes the terminating NUL.
  static LONG CALLBACK OnException(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    if (record->NumberParameters < 2) return EXCEPTION_CONTINUE_SEARCH;
    const size_t count = record->ExceptionInformation[0];
    if (record->ExceptionCode == kPrint) {
      const char* text = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
      text_.append(text, count ? count - 1 : 0);
      return EXCEPTION_CONTINUE_EXECUTION;
    }
    if (record->ExceptionCode == kPrintWide) {
      const wchar_t* text = reinterpret_cast<const wchar_t*>(record->ExceptionInformation[1]);
      const int length = count ? static_cast<int>(count - 1) : 0;
      const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
      std::string utf8(bytes, '\0');
      WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), bytes, nullptr, nullptr);
      text_ += utf8;
      return EXCEPTION_CONTINUE_EXECUTION;
    }
    return EXCEPTION_CONTINUE_SEARCH;
  }

  static inline std::string text_;
  PVOID handler_ = nullptr;
};

#else

// The platform layer writes the debugger output to standard error.
class DebugOutputCapture : public DescriptorCapture {
 public:
  DebugOutputCapture() : DescriptorCapture(2) {}
};

#endif

}  // namespace webtest

#endif  // WEB_TESTS_OUTPUTCAPTURE_H_
