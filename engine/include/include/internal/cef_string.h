// The engine's UTF-16 string: a C record owned through a destructor pointer,
// and the C++ class CefString that wraps or owns one. The conversions run in
// the engine library.
#ifndef CEF_INCLUDE_INTERNAL_CEF_STRING_H_
#define CEF_INCLUDE_INTERNAL_CEF_STRING_H_

#include <cstddef>
#include <string>

#include "include/internal/cef_export.h"

#if defined(_WIN32)
typedef wchar_t char16;
#else
typedef char16_t char16;
#endif

extern "C" {

typedef struct _cef_string_utf16_t {
  char16* str;
  size_t length;
  void(CEF_CALLBACK* dtor)(char16* str);
} cef_string_utf16_t;

typedef struct _cef_string_utf8_t {
  char* str;
  size_t length;
  void(CEF_CALLBACK* dtor)(char* str);
} cef_string_utf8_t;

typedef cef_string_utf16_t cef_string_t;
typedef cef_string_utf16_t* cef_string_userfree_t;

// Each returns 1 on success and 0 when the input is not valid text; the
// output then holds what could be converted.
CEF_EXPORT int cef_string_utf16_set(const char16* src, size_t src_len,
                                    cef_string_utf16_t* output, int copy);
CEF_EXPORT void cef_string_utf16_clear(cef_string_utf16_t* str);
CEF_EXPORT int cef_string_utf8_to_utf16(const char* src, size_t src_len,
                                        cef_string_utf16_t* output);
CEF_EXPORT int cef_string_utf16_to_utf8(const char16* src, size_t src_len,
                                        cef_string_utf8_t* output);
CEF_EXPORT int cef_string_ascii_to_utf16(const char* src, size_t src_len,
                                         cef_string_utf16_t* output);
CEF_EXPORT void cef_string_utf8_clear(cef_string_utf8_t* str);

}  // extern "C"

// Wraps a cef_string_t: either one it owns, or one inside an engine record
// that it writes in place (CefString(&settings.log_file).FromASCII(...)).
class CefString {
 public:
  typedef char16 char_type;
  typedef std::basic_string<char16> StringType;

  CefString() : string_(nullptr), owner_(false) {}
  // Attaches to `str` without owning it.
  explicit CefString(cef_string_t* str) : string_(str), owner_(false) {}
  CefString(const CefString& other) : CefString() { FromString16(other.c_str(), other.length()); }
  CefString(const char* utf8) : CefString() { FromString(utf8); }
  CefString(const std::string& utf8) : CefString() { FromString(utf8); }
  CefString(const char16* utf16) : CefString() { FromString16(utf16, Length(utf16)); }
  CefString(const StringType& utf16) : CefString() { FromString16(utf16.data(), utf16.size()); }
  ~CefString() {
    if (owner_) {
      cef_string_utf16_clear(string_);
      delete string_;
    }
  }

  CefString& operator=(const CefString& other) {
    if (this != &other) FromString16(other.c_str(), other.length());
    return *this;
  }
  CefString& operator=(const char* utf8) { FromString(utf8); return *this; }
  CefString& operator=(const std::string& utf8) { FromString(utf8); return *this; }

  const char16* c_str() const {
    static const char16 kEmpty[1] = {0};
    return (string_ && string_->str) ? string_->str : kEmpty;
  }
  size_t length() const { return string_ ? string_->length : 0; }
  size_t size() const { return length(); }
  bool empty() const { return length() == 0; }
  StringType ToString16() const { return StringType(c_str(), length()); }

  // UTF-16 to UTF-8; text without content gives the empty string.
  std::string ToString() const {
    cef_string_utf8_t out = {nullptr, 0, nullptr};
    if (empty()) return std::string();
    cef_string_utf16_to_utf8(c_str(), length(), &out);
    std::string result(out.str ? out.str : "", out.length);
    cef_string_utf8_clear(&out);
    return result;
  }

  // UTF-8 to UTF-16; a null pointer gives the empty string.
  bool FromString(const char* utf8) { return FromString(utf8, utf8 ? Length(utf8) : 0); }
  bool FromString(const std::string& utf8) { return FromString(utf8.data(), utf8.size()); }
  bool FromString(const char* utf8, size_t length) {
    return cef_string_utf8_to_utf16(utf8 ? utf8 : "", utf8 ? length : 0, Writable());
  }
  // One code unit per byte; a null pointer gives the empty string. Fails on
  // bytes above 0x7F.
  bool FromASCII(const char* ascii) {
    return cef_string_ascii_to_utf16(ascii ? ascii : "", ascii ? Length(ascii) : 0, Writable());
  }
  bool FromString16(const char16* utf16, size_t length) {
    return cef_string_utf16_set(utf16, length, Writable(), 1);
  }

  void clear() {
    if (string_) cef_string_utf16_clear(string_);
  }
  const cef_string_t* GetStruct() const { return string_; }
  cef_string_t* GetWritableStruct() { return Writable(); }

  bool operator==(const CefString& o) const { return ToString16() == o.ToString16(); }
  bool operator!=(const CefString& o) const { return !(*this == o); }
  bool operator<(const CefString& o) const { return ToString16() < o.ToString16(); }

 private:
  template <typename C>
  static size_t Length(const C* s) {
    size_t n = 0;
    while (s && s[n]) ++n;
    return n;
  }
  cef_string_t* Writable() {
    if (!string_) {
      string_ = new cef_string_t{nullptr, 0, nullptr};
      owner_ = true;
    }
    return string_;
  }

  cef_string_t* string_;
  bool owner_;
};

#endif  // CEF_INCLUDE_INTERNAL_CEF_STRING_H_
