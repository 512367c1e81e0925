// C++ wrappers of the engine's C records: each starts zeroed with its own
// size set, owns the strings it holds and copies them deeply.
#ifndef CEF_INCLUDE_INTERNAL_CEF_TYPES_WRAPPERS_H_
#define CEF_INCLUDE_INTERNAL_CEF_TYPES_WRAPPERS_H_

#include <cstring>
#include <type_traits>
#include <vector>

#include "include/internal/cef_string.h"
#include "include/internal/cef_types.h"

namespace cef_internal {

// The final 1 asks for a copy of the characters, so `dst` gets a buffer of its own. The call first
// releases what `dst` held, which is why `dst` must hold a valid or zeroed string.
inline void CopyString(const cef_string_t& src, cef_string_t* dst) {
  cef_string_utf16_set(src.str, src.length, dst, 1);
}

// For records that own no memory: zeroing and plain assignment are enough, and there is nothing to
// free. A pointer inside such a record is copied as an address.
template <typename Record>
struct PlainTraits {
  static void Init(Record* r) { std::memset(r, 0, sizeof(Record)); }
  static void Clear(Record*) {}
  static void Copy(const Record& src, Record* dst) { *dst = src; }
};

// Records whose strings are listed by `Strings` (member pointers).
template <typename Record, bool kHasSize, cef_string_t Record::*... Strings>
struct StringTraits {
  static void Init(Record* r) {
    std::memset(r, 0, sizeof(Record));
    // Resolved at compile time, so records without a `size` member still compile when kHasSize is
    // false.
    if constexpr (kHasSize) r->size = sizeof(Record);
  }
  // The fold expands to one clear per listed member; for cef_cookie_t that is name, value, domain
  // and path.
  static void Clear(Record* r) { (cef_string_utf16_clear(&(r->*Strings)), ...); }
  // The order matters. The old strings are freed while `dst` still points to them; the assignment
  // then brings over the plain fields, `size` included, but also the source's string pointers.
  // Those are reset to null before CopyString, which would otherwise free the source's buffers.
  // `src` and `dst` must be different records, since clearing `dst` would empty both.
  static void Copy(const Record& src, Record* dst) {
    Clear(dst);
    *dst = src;
    ((void)(dst->*Strings = cef_string_t{nullptr, 0, nullptr}), ...);
    (CopyString(src.*Strings, &(dst->*Strings)), ...);
  }
};

}  // namespace cef_internal

// Adds no fields and no virtual functions, so a pointer to the wrapper serves wherever a pointer
// to the C record is expected.
template <typename Traits, typename Record>
class CefStructBase : public Record {
 public:
  typedef Record struct_type;

  CefStructBase() { Traits::Init(this); }
  // Delegates to the default constructor first: Copy begins by freeing the strings in the target,
  // which must be zeroed rather than random by then.
  CefStructBase(const CefStructBase& r) : CefStructBase() { Traits::Copy(r, this); }
  CefStructBase(const Record& r) : CefStructBase() { Traits::Copy(r, this); }
  ~CefStructBase() { Traits::Clear(this); }

  // The cast picks the overload for Record; without it this operator would call itself forever.
  CefStructBase& operator=(const CefStructBase& r) { return *this = static_cast<const Record&>(r); }
  CefStructBase& operator=(const Record& r) {
    // Self-assignment must stop here, because Copy frees the target's strings before it reads the
    // source.
    if (this != &r) Traits::Copy(r, this);
    return *this;
  }
};

// Each string member of the record has to be listed. One left out would never be freed, and copies
// would share its buffer. The same holds for the lists below.
typedef cef_internal::StringTraits<
    cef_settings_t, true, &cef_settings_t::browser_subprocess_path, &cef_settings_t::cache_path,
    &cef_settings_t::user_agent, &cef_settings_t::product_version, &cef_settings_t::locale,
    &cef_settings_t::log_file, &cef_settings_t::javascript_flags,
    &cef_settings_t::resources_dir_path, &cef_settings_t::locales_dir_path>
    CefSettingsTraits;
typedef CefStructBase<CefSettingsTraits, cef_settings_t> CefSettings;

typedef cef_internal::StringTraits<
    cef_browser_settings_t, true, &cef_browser_settings_t::standard_font_family,
    &cef_browser_settings_t::fixed_font_family, &cef_browser_settings_t::serif_font_family,
    &cef_browser_settings_t::sans_serif_font_family, &cef_browser_settings_t::cursive_font_family,
    &cef_browser_settings_t::fantasy_font_family, &cef_browser_settings_t::default_encoding>
    CefBrowserSettingsTraits;
typedef CefStructBase<CefBrowserSettingsTraits, cef_browser_settings_t> CefBrowserSettings;

// The record has no `size` field, hence false. Its three times and its flags travel with the plain
// assignment.
typedef cef_internal::StringTraits<cef_cookie_t, false, &cef_cookie_t::name, &cef_cookie_t::value,
                                   &cef_cookie_t::domain, &cef_cookie_t::path>
    CefCookieTraits;
typedef CefStructBase<CefCookieTraits, cef_cookie_t> CefCookie;

typedef cef_internal::StringTraits<cef_window_info_t, false, &cef_window_info_t::window_name>
    CefWindowInfoTraits;

class CefWindowInfo : public CefStructBase<CefWindowInfoTraits, cef_window_info_t> {
 public:
  // A browser without a window of its own that paints into memory.
  void SetAsWindowless(cef_window_handle_t parent, bool transparent) {
    // Touches just these three fields; size, position and style keep what the caller set before.
    windowless_rendering_enabled = 1;
    parent_window = parent;
    transparent_painting_enabled = transparent ? 1 : 0;
  }
};

typedef CefStructBase<cef_internal::PlainTraits<cef_key_event_t>, cef_key_event_t> CefKeyEvent;
typedef CefStructBase<cef_internal::PlainTraits<cef_mouse_event_t>, cef_mouse_event_t> CefMouseEvent;
typedef CefStructBase<cef_internal::PlainTraits<cef_cursor_info_t>, cef_cursor_info_t> CefCursorInfo;
typedef CefStructBase<cef_internal::PlainTraits<cef_popup_features_t>, cef_popup_features_t>
    CefPopupFeatures;
typedef CefStructBase<cef_internal::PlainTraits<cef_screen_info_t>, cef_screen_info_t> CefScreenInfo;
typedef CefStructBase<cef_internal::PlainTraits<cef_time_t>, cef_time_t> CefTime;

class CefRect : public cef_rect_t {
 public:
  CefRect() : cef_rect_t{0, 0, 0, 0} {}
  CefRect(int x, int y, int width, int height) : cef_rect_t{x, y, width, height} {}
  void Set(int x_val, int y_val, int w, int h) {
    x = x_val;
    y = y_val;
    width = w;
    height = h;
  }
  // Compares all four numbers, so two empty rectangles at different positions are not equal.
  bool operator==(const CefRect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

class CefMainArgs : public cef_main_args_t {
 public:
  CefMainArgs() : cef_main_args_t{nullptr} {}
  // Explicit, so a bare module handle does not turn into arguments unnoticed.
  explicit CefMainArgs(cef_module_instance_t module) : cef_main_args_t{module} {}
};

typedef cef_thread_id_t CefThreadId;
typedef cef_process_id_t CefProcessId;
typedef cef_cursor_handle_t CefCursorHandle;
typedef cef_window_handle_t CefWindowHandle;

#endif  // CEF_INCLUDE_INTERNAL_CEF_TYPES_WRAPPERS_H_
