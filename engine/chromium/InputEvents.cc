/*
 * Translates keyboard and mouse events into the parameter objects of the protocol's input
 * commands. The functions keep no state between calls: a builder picks the protocol's event type,
 * turns the flags into protocol bits through ProtocolModifiers and returns a new Json object for
 * its caller to send. Which buttons are held is not worked out here, so the caller passes them in
 * as heldButtons.
 */
#include "InputEvents.h"

#include <map>
#include <string>

namespace chromium {

namespace {

// DOM key values of the keys whose virtual-key code alone does not say
// what the key means to an editor.
const char* KeyName(int virtualKey) {
  static const std::map<int, const char*> kNames = {
      {0x08, "Backspace"}, {0x09, "Tab"},      {0x0D, "Enter"},     {0x10, "Shift"},
      {0x11, "Control"},   {0x12, "Alt"},      {0x14, "CapsLock"},  {0x1B, "Escape"},
      {0x20, " "},         {0x21, "PageUp"},   {0x22, "PageDown"},  {0x23, "End"},
      {0x24, "Home"},      {0x25, "ArrowLeft"}, {0x26, "ArrowUp"},  {0x27, "ArrowRight"},
      {0x28, "ArrowDown"}, {0x2D, "Insert"},   {0x2E, "Delete"},
  };
  auto it = kNames.find(virtualKey);
  // Null for a key outside the table, such as a letter; KeyEventParams then leaves "key" out.
  return it == kNames.end() ? nullptr : it->second;
}

const char* KeyEventType(cef_key_event_type_t type) {
  switch (type) {
    case KEYEVENT_RAWKEYDOWN: return "rawKeyDown";
    case KEYEVENT_KEYDOWN: return "keyDown";
    case KEYEVENT_KEYUP: return "keyUp";
    case KEYEVENT_CHAR: return "char";
  }
  // Reached by a value outside the four cases, which is then treated as a raw key press.
  return "rawKeyDown";
}

const char* ButtonName(cef_mouse_button_type_t type) {
  switch (type) {
    case MBT_MIDDLE: return "middle";
    case MBT_RIGHT: return "right";
    // Left also stands in for an unlisted type, as it does in ButtonBit.
    default: return "left";
  }
}

// Encodes one value in one to three bytes: 0xE9 takes the middle branch and becomes C3 A9, 0x20AC
// takes the last and becomes E2 82 AC.
std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace

// Flags combine, so Ctrl with Shift gives 2 | 8 = 10; flags without a bit here are dropped.
int ProtocolModifiers(uint32_t flags) {
  int modifiers = 0;
  if (flags & EVENTFLAG_ALT_DOWN) modifiers |= 1;
  if (flags & EVENTFLAG_CONTROL_DOWN) modifiers |= 2;
  if (flags & EVENTFLAG_COMMAND_DOWN) modifiers |= 4;
  if (flags & EVENTFLAG_SHIFT_DOWN) modifiers |= 8;
  return modifiers;
}

int ButtonBit(cef_mouse_button_type_t type) {
  switch (type) {
    case MBT_RIGHT: return 2;
    case MBT_MIDDLE: return 4;
    default: return 1;
  }
}

Json KeyEventParams(const cef_key_event_t& event) {
  Json params = {{"type", KeyEventType(event.type)},
                 {"modifiers", ProtocolModifiers(event.modifiers)},
                 {"windowsVirtualKeyCode", event.windows_key_code},
                 {"nativeVirtualKeyCode", event.native_key_code},
                 {"isSystemKey", event.is_system_key != 0}};
  // Character events take this branch even for Enter or Tab, so they carry text and never "key".
  // With both character fields empty, a key code of 0x0D gives "\r" as both texts.
  if (event.type == KEYEVENT_CHAR) {
    // A character event carries its character in windows_key_code when the
    // character fields are empty, as the Windows message does.
    char32_t character = event.character ? event.character : static_cast<char16_t>(event.windows_key_code);
    std::string text = Utf8(character);
    params["text"] = text;
    params["unmodifiedText"] = event.unmodified_character ? Utf8(event.unmodified_character) : text;
  } else if (const char* key = KeyName(event.windows_key_code)) {
    params["key"] = key;
  }
  return params;
}

// `type` is the one button that changed, while heldButtons is a whole set in ButtonBit's bits:
// left and right together are 1 | 2 = 3.
Json MouseButtonParams(const cef_mouse_event_t& event, cef_mouse_button_type_t type, bool mouseUp,
                       int clickCount, int heldButtons) {
  return {{"type", mouseUp ? "mouseReleased" : "mousePressed"},
          {"x", event.x},
          {"y", event.y},
          {"modifiers", ProtocolModifiers(event.modifiers)},
          {"button", ButtonName(type)},
          {"buttons", heldButtons},
          {"clickCount", clickCount}};
}

Json MouseMoveParams(const cef_mouse_event_t& event, int heldButtons) {
  return {{"type", "mouseMoved"},
          {"x", event.x},
          {"y", event.y},
          {"modifiers", ProtocolModifiers(event.modifiers)},
          {"buttons", heldButtons}};
}

// Both signs are flipped because the protocol counts down and right as positive: a deltaY of 120,
// which is up, is sent as -120.
Json MouseWheelParams(const cef_mouse_event_t& event, int deltaX, int deltaY) {
  return {{"type", "mouseWheel"},
          {"x", event.x},
          {"y", event.y},
          {"modifiers", ProtocolModifiers(event.modifiers)},
          {"deltaX", -deltaX},
          {"deltaY", -deltaY}};
}

}  // namespace chromium
