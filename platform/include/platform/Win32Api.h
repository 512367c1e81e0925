// The Windows functions and types the library uses. On Windows this is the
// real API; elsewhere it is a small layer of our own with the same names and
// the behaviour the library relies on.
#ifndef WEB_PLATFORM_WIN32API_H_
#define WEB_PLATFORM_WIN32API_H_

#include <cstdint>

#if defined(_WIN32)

#include <windows.h>

namespace platform {
// Windows' own input queue keeps the key state that GetKeyState reads.
inline void TrackKeyboardMessage(UINT, WPARAM, LPARAM) {}
}  // namespace platform

#else

struct HINSTANCE__;
struct HCURSOR__;
typedef HINSTANCE__* HMODULE;
typedef HCURSOR__* HCURSOR;
typedef int BOOL;
typedef unsigned char BYTE;
typedef short SHORT;
typedef unsigned int UINT;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef const char* LPCSTR;
typedef const char16_t* LPCWSTR;
typedef void (*FARPROC)();
union LARGE_INTEGER {
  struct {
    uint32_t LowPart;
    int32_t HighPart;
  } u;
  int64_t QuadPart;
};

// Modules: dlopen, dlclose and dlsym. A null result means failure.
HMODULE LoadLibraryA(LPCSTR path);
BOOL FreeLibrary(HMODULE module);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);

// The monotonic clock in nanoseconds.
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);

// The debugger output is standard error.
void OutputDebugStringA(LPCSTR text);
void OutputDebugStringW(LPCWSTR text);

// The calling thread's key state: bit 0x8000 while a key is down, bit 1
// while a toggle key is on.
SHORT GetKeyState(int virtualKey);
// The calling thread's whole table, one byte per virtual key: 0x80 down,
// 0x01 toggled.
BOOL GetKeyboardState(BYTE* state);
BOOL SetKeyboardState(const BYTE* state);

namespace platform {
// Updates the calling thread's key state from a keyboard message, as the
// Windows input queue does before the message is read.
void TrackKeyboardMessage(UINT message, WPARAM wParam, LPARAM lParam);
}  // namespace platform

#endif

#endif  // WEB_PLATFORM_WIN32API_H_
