/*
 * Turns the cursor a page shows at a point into a CEF cursor type and a handle for it.
 * CursorScript builds the JavaScript that finds the CSS value, CursorTypeFromCss maps such a value
 * to a type, and CursorHandle gives that type its handle. The only lasting data are two
 * function-local statics, the keyword table and the handle bytes.
 */
#include "CursorTypes.h"

#include <map>

namespace chromium {

cef_cursor_type_t CursorTypeFromCss(std::string_view value) {
  // Built on the first call. The keys are views of string literals, which outlive the map, so a
  // lookup copies no text.
  static const std::map<std::string_view, cef_cursor_type_t> kTypes = {
      {"auto", CT_POINTER},           {"default", CT_POINTER},
      {"pointer", CT_HAND},           {"text", CT_IBEAM},
      {"wait", CT_WAIT},              {"help", CT_HELP},
      {"crosshair", CT_CROSS},        {"move", CT_MOVE},
      {"progress", CT_PROGRESS},      {"not-allowed", CT_NOTALLOWED},
      {"no-drop", CT_NODROP},         {"grab", CT_GRAB},
      {"grabbing", CT_GRABBING},      {"e-resize", CT_EASTRESIZE},
      {"n-resize", CT_NORTHRESIZE},   {"ne-resize", CT_NORTHEASTRESIZE},
      {"nw-resize", CT_NORTHWESTRESIZE}, {"s-resize", CT_SOUTHRESIZE},
      {"se-resize", CT_SOUTHEASTRESIZE}, {"sw-resize", CT_SOUTHWESTRESIZE},
      {"w-resize", CT_WESTRESIZE},    {"ns-resize", CT_NORTHSOUTHRESIZE},
      {"ew-resize", CT_EASTWESTRESIZE}, {"nesw-resize", CT_NORTHEASTSOUTHWESTRESIZE},
      {"nwse-resize", CT_NORTHWESTSOUTHEASTRESIZE}, {"col-resize", CT_COLUMNRESIZE},
      {"row-resize", CT_ROWRESIZE},   {"all-scroll", CT_MIDDLEPANNING},
      {"vertical-text", CT_VERTICALTEXT}, {"cell", CT_CELL},
      {"context-menu", CT_CONTEXTMENU}, {"alias", CT_ALIAS},
      {"copy", CT_COPY},              {"none", CT_NONE},
      {"zoom-in", CT_ZOOMIN},         {"zoom-out", CT_ZOOMOUT},
  };
  // An image cursor carries more than a keyword, as in "url(a.png) 2 3, pointer", so only its
  // start is compared; the fallback keyword is ignored. A value shorter than four characters is
  // fine here, as substr stops at the end.
  if (value.substr(0, 4) == "url(") return CT_CUSTOM;
  auto it = kTypes.find(value);
  return it == kTypes.end() ? CT_POINTER : it->second;
}

CefCursorHandle CursorHandle(cef_cursor_type_t type) {
  // The address of one byte per type: distinct, never null, never moving.
  static char handles[CT_CUSTOM + 1];
  // A type outside the range would index past the array, so it gets the arrow's handle.
  int index = type >= CT_POINTER && type <= CT_CUSTOM ? type : CT_POINTER;
  // The handle only tells types apart; it points to a plain byte, not to a cursor of the window
  // system.
  return reinterpret_cast<CefCursorHandle>(&handles[index]);
}

std::string CursorScript(int x, int y) {
  // On the way into a frame the point is moved to the frame's own coordinates: x = 120 over an
  // iframe at left 100 with a 2 pixel border becomes 18. Where a frame's document can't be reached
  // or has no element there, the loop ends and the iframe's own cursor counts. The style is read
  // through the window of the element's own document, which may be a frame's.
  return "(function(x, y) {"
         "  let element = document.elementFromPoint(x, y);"
         "  while (element && element.tagName === 'IFRAME') {"
         "    let inner = null;"
         "    try {"
         "      const box = element.getBoundingClientRect();"
         "      x -= box.left + element.clientLeft; y -= box.top + element.clientTop;"
         "      inner = element.contentDocument && element.contentDocument.elementFromPoint(x, y);"
         "    } catch (e) {}"
         "    if (!inner) break;"
         "    element = inner;"
         "  }"
         "  if (!element) return 'default';"
         "  const cursor = element.ownerDocument.defaultView.getComputedStyle(element).cursor;"
         "  if (cursor !== 'auto') return cursor;"
         "  const editable = element.isContentEditable || element.tagName === 'TEXTAREA' ||"
         "      (element.tagName === 'INPUT' && !['button', 'submit', 'reset', 'checkbox', 'radio',"
         "       'image', 'range', 'color', 'file'].includes(element.type));"
         "  return editable ? 'text' : 'default';"
         "})(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace chromium
