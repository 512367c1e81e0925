// The engine's input events as the protocol's Input commands.
#ifndef WEB_ENGINE_CHROMIUM_INPUTEVENTS_H_
#define WEB_ENGINE_CHROMIUM_INPUTEVENTS_H_

#include <cstdint>

#include "Json.h"
#include "include/internal/cef_types_wrappers.h"

namespace chromium {

// The protocol's modifier bits (Alt 1, Ctrl 2, Meta 4, Shift 8).
int ProtocolModifiers(uint32_t eventFlags);
// The protocol's "buttons" bit of one button (left 1, right 2, middle 4).
int ButtonBit(cef_mouse_button_type_t type);

Json KeyEventParams(const cef_key_event_t& event);
Json MouseButtonParams(const cef_mouse_event_t& event, cef_mouse_button_type_t type, bool mouseUp,
                       int clickCount, int heldButtons);
Json MouseMoveParams(const cef_mouse_event_t& event, int heldButtons);
// The engine's wheel deltas count up and left as positive, like Windows'.
Json MouseWheelParams(const cef_mouse_event_t& event, int deltaX, int deltaY);

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_INPUTEVENTS_H_
