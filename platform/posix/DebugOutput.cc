#include <cstdio>
#include <string>

#include "platform/Unicode.h"
#include "platform/Win32Api.h"

void OutputDebugStringA(LPCSTR text) {
  if (!text) return;
  std::fputs(text, stderr);
  std::fflush(stderr);
}

void OutputDebugStringW(LPCWSTR text) {
  if (!text) return;
  OutputDebugStringA(unicode::Utf16ToUtf8(text, std::char_traits<char16_t>::length(text)).c_str());
}
