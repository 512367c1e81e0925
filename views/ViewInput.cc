// Keyboard and mouse input of a view: the host's records become engine
// input events for the view's browser, on the caller's thread.
#include "include/cef_browser.h"
#include "KeyboardModifiers.h"
#include "platform/Win32Api.h"
#include "View.h"

namespace web {

namespace {

enum KeyMessage : uint32_t {
  kKeyDown = 0x100, kKeyUp = 0x101, kChar = 0x102, kDeadChar = 0x103,
  kSysKeyDown = 0x104, kSysKeyUp = 0x105, kSysChar = 0x106,
};

bool IsTranslated(uint32_t message) {
  return message >= kKeyDown && message <= kSysChar && message != kDeadChar;
}

cef_key_event_type_t KeyEventType(uint32_t message) {
  switch (message) {
    case kKeyDown: case kSysKeyDown: return KEYEVENT_RAWKEYDOWN;
    case kKeyUp: case kSysKeyUp: return KEYEVENT_KEYUP;
    default: return KEYEVENT_CHAR;
  }
}

CefKeyEvent BuildKeyEvent(const KeyInput& input) {
  CefKeyEvent event;
  event.type = KeyEventType(input.message);
  event.modifiers = GetKeyboardModifiers(input.wParam, input.lParam);
  event.windows_key_code = static_cast<int>(input.wParam);
  event.native_key_code = input.lParam;
  event.is_system_key = input.message >= kSysKeyDown ? 1 : 0;
  return event;
}

CefBrowserHost::MouseButtonType ButtonType(int32_t button) {
  switch (button) {
    case 1: return MBT_MIDDLE;
    case 2: return MBT_RIGHT;
    default: return MBT_LEFT;
  }
}

}  // namespace

void View::SendKeyEvent(const KeyInput* input) {
  platform::TrackKeyboardMessage(input->message, input->wParam, input->lParam);
  if (!IsTranslated(input->message)) return;
  CefKeyEvent event = BuildKeyEvent(*input);
  CefRefPtr<CefBrowser> browser = GetBrowser();
  if (!browser) return;
  CefRefPtr<CefBrowserHost> host = browser->GetHost();
  host->SendFocusEvent(true);
  host->SendKeyEvent(event);
}

void View::SendMouseEvent(const MouseInput* input) {
  CefRefPtr<CefBrowser> browser = GetBrowser();
  if (!browser) return;
  CefRefPtr<CefBrowserHost> host = browser->GetHost();
  CefMouseEvent event;
  switch (input->type) {
    case Move:
      event.x = input->x;
      event.y = input->y;
      host->SendMouseMoveEvent(event, false);
      break;
    case Button:
      host->SendFocusEvent(true);
      event.x = input->x;
      event.y = input->y;
      host->SendMouseClickEvent(event, ButtonType(input->button), input->down == 0, 1);
      break;
    case Wheel:
      host->SendMouseWheelEvent(event, input->x, input->y);
      break;
  }
}

}  // namespace web
