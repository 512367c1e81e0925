// The engine's string conversions, shared by both engine implementations.
#include <cstdlib>
#include <cstring>
#include <string>

#include "include/internal/cef_string.h"
#include "platform/Unicode.h"

namespace {

void CEF_CALLBACK FreeUtf16(char16* str) { delete[] str; }
void CEF_CALLBACK FreeUtf8(char* str) { delete[] str; }

void Assign16(const std::basic_string<char16>& text, cef_string_utf16_t* output) {
  cef_string_utf16_clear(output);
  output->str = new char16[text.size() + 1];
  std::memcpy(output->str, text.data(), text.size() * sizeof(char16));
  output->str[text.size()] = 0;
  output->length = text.size();
  output->dtor = FreeUtf16;
}

void AppendUtf16(std::basic_string<char16>& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16>(c);
  } else {
    c -= 0x10000;
    out += static_cast<char16>(0xD800 + (c >> 10));
    out += static_cast<char16>(0xDC00 + (c & 0x3FF));
  }
}

// Decodes one UTF-8 sequence at src[i] and moves i past it; an invalid
// sequence yields U+FFFD and consumes one byte.
char32_t DecodeUtf8(const unsigned char* src, size_t len, size_t& i, bool& valid) {
  unsigned char lead = src[i];
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
  if (extra == 0) {
    ++i;
    return lead;
  }
  char32_t c = extra > 0 ? lead & (0x3F >> extra) : 0;
  bool ok = extra > 0 && i + extra < len;
  for (int k = 1; ok && k <= extra; ++k) {
    ok = i + k < len && (src[i + k] & 0xC0) == 0x80;
    if (ok) c = (c << 6) | (src[i + k] & 0x3F);
  }
  static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  ok = ok && c >= kMin[extra] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
  if (!ok) {
    valid = false;
    ++i;
    return 0xFFFD;
  }
  i += extra + 1;
  return c;
}

template <typename String>
void Clear(String* str) {
  if (!str) return;
  if (str->str && str->dtor) str->dtor(str->str);
  str->str = nullptr;
  str->length = 0;
  str->dtor = nullptr;
}

}  // namespace

extern "C" {

CEF_EXPORT int cef_string_utf16_set(const char16* src, size_t src_len, cef_string_utf16_t* output,
                                    int copy) {
  // Copies first: `src` may be the output's own buffer.
  std::basic_string<char16> text;
  if (src) text.assign(src, src_len);
  Assign16(text, output);
  return 1;
}

CEF_EXPORT void cef_string_utf16_clear(cef_string_utf16_t* str) {
  Clear(str);
}

CEF_EXPORT int cef_string_utf8_to_utf16(const char* src, size_t src_len, cef_string_utf16_t* output) {
  std::basic_string<char16> text;
  bool valid = true;
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(src);
  for (size_t i = 0; src && i < src_len;) AppendUtf16(text, DecodeUtf8(bytes, src_len, i, valid));
  Assign16(text, output);
  return valid;
}

CEF_EXPORT int cef_string_utf16_to_utf8(const char16* src, size_t src_len, cef_string_utf8_t* output) {
  bool valid = true;
  const std::string text = src ? unicode::Utf16ToUtf8(src, src_len, &valid) : std::string();
  cef_string_utf8_clear(output);
  output->str = new char[text.size() + 1];
  std::memcpy(output->str, text.data(), text.size());
  output->str[text.size()] = 0;
  output->length = text.size();
  output->dtor = FreeUtf8;
  return valid;
}

CEF_EXPORT int cef_string_ascii_to_utf16(const char* src, size_t src_len, cef_string_utf16_t* output) {
  std::basic_string<char16> text;
  bool valid = true;
  for (size_t i = 0; src && i < src_len; ++i) {
    unsigned char b = static_cast<unsigned char>(src[i]);
    if (b > 0x7F) valid = false;
    text += static_cast<char16>(b);
  }
  Assign16(text, output);
  return valid;
}

CEF_EXPORT void cef_string_utf8_clear(cef_string_utf8_t* str) {
  Clear(str);
}

}  // extern "C"
