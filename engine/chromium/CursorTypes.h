// The engine's cursor types: which one a CSS cursor value stands for, and
// one handle per type that stays the same for the whole process.
#ifndef WEB_ENGINE_CHROMIUM_CURSORTYPES_H_
#define WEB_ENGINE_CHROMIUM_CURSORTYPES_H_

#include <string>
#include <string_view>

#include "include/internal/cef_types_wrappers.h"

namespace chromium {

// A computed CSS cursor value ("auto" already resolved by the page script).
cef_cursor_type_t CursorTypeFromCss(std::string_view value);
CefCursorHandle CursorHandle(cef_cursor_type_t type);
// A script that answers the computed cursor at view point (x, y), looking
// into same-origin frames; "auto" becomes "text" over editable elements.
// It calls the DOM as the world it runs in defines it: run it in a world
// that the page's scripts cannot reach.
std::string CursorScript(int x, int y);

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_CURSORTYPES_H_
