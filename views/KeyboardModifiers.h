#ifndef WEB_VIEWS_KEYBOARDMODIFIERS_H_
#define WEB_VIEWS_KEYBOARDMODIFIERS_H_

#include <cstdint>

namespace web {

// True while `virtualKey` is down for the calling thread.
bool IsKeyDown(int virtualKey);

// The engine's event flags for a keyboard message: Shift, Control and Alt
// down, Num Lock and Caps Lock on, and at most one position flag (key pad,
// left, right) chosen by `wParam` read as a virtual-key code.
uint32_t GetKeyboardModifiers(uint32_t wParam, int32_t lParam);

}  // namespace web

#endif  // WEB_VIEWS_KEYBOARDMODIFIERS_H_
