// UTF-16 to UTF-8, shared by the debugger output and the engine's string
// conversions.
#ifndef WEB_PLATFORM_UNICODE_H_
#define WEB_PLATFORM_UNICODE_H_

#include <cstddef>
#include <string>

namespace unicode {

inline void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// `Char` is any 16-bit code unit type. An unpaired surrogate becomes U+FFFD
// and clears `*valid`.
template <typename Char>
std::string Utf16ToUtf8(const Char* text, size_t length, bool* valid = nullptr) {
  std::string out;
  for (size_t i = 0; i < length; ++i) {
    char32_t c = static_cast<char16_t>(text[i]);
    const char32_t next = i + 1 < length ? static_cast<char16_t>(text[i + 1]) : 0;
    if (c >= 0xD800 && c <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
      if (valid) *valid = false;
    }
    AppendUtf8(out, c);
  }
  return out;
}

}  // namespace unicode

#endif  // WEB_PLATFORM_UNICODE_H_
