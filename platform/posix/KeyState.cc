#include <cstring>

#include "platform/Win32Api.h"

namespace {

constexpr BYTE kDown = 0x80;
constexpr BYTE kToggled = 0x01;

enum : int {
  kShift = 0x10, kControl = 0x11, kMenu = 0x12,
  kLShift = 0xA0, kRShift = 0xA1, kLControl = 0xA2, kRControl = 0xA3, kLMenu = 0xA4, kRMenu = 0xA5,
};
constexpr unsigned kRightShiftScanCode = 0x36;
constexpr LPARAM kExtendedBit = 1 << 24;

thread_local BYTE keyState[256];

// The side-specific key that a message for a generic modifier stands for:
// Windows tells the shift keys apart by scan code and the others by the
// extended bit.
int SidedKey(int key, LPARAM lParam) {
  bool right;
  switch (key) {
    case kShift:
      right = ((static_cast<uint32_t>(lParam) >> 16) & 0xFF) == kRightShiftScanCode;
      return right ? kRShift : kLShift;
    case kControl:
      return (lParam & kExtendedBit) ? kRControl : kLControl;
    case kMenu:
      return (lParam & kExtendedBit) ? kRMenu : kLMenu;
    default:
      return key;
  }
}

int GenericKey(int sided) {
  switch (sided) {
    case kLShift: case kRShift: return kShift;
    case kLControl: case kRControl: return kControl;
    case kLMenu: case kRMenu: return kMenu;
    default: return 0;
  }
}

void SetDown(int key, bool down) {
  if (down && !(keyState[key] & kDown)) keyState[key] ^= kToggled;
  keyState[key] = down ? (keyState[key] | kDown) : (keyState[key] & ~kDown);
}

void UpdateGeneric(int generic) {
  int left = generic == kShift ? kLShift : generic == kControl ? kLControl : kLMenu;
  bool down = (keyState[left] | keyState[left + 1]) & kDown;
  SetDown(generic, down);
}

}  // namespace

SHORT GetKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  BYTE state = keyState[virtualKey];
  return static_cast<SHORT>(((state & kDown) ? 0x8000 : 0) | (state & kToggled));
}

BOOL GetKeyboardState(BYTE* state) {
  std::memcpy(state, keyState, sizeof keyState);
  return 1;
}

BOOL SetKeyboardState(const BYTE* state) {
  std::memcpy(keyState, state, sizeof keyState);
  return 1;
}

namespace platform {

void TrackKeyboardMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  constexpr UINT kKeyDown = 0x100, kKeyUp = 0x101, kSysKeyDown = 0x104, kSysKeyUp = 0x105;
  bool down = message == kKeyDown || message == kSysKeyDown;
  bool up = message == kKeyUp || message == kSysKeyUp;
  if ((!down && !up) || wParam > 255) return;
  int key = SidedKey(static_cast<int>(wParam), lParam);
  SetDown(key, down);
  if (int generic = GenericKey(key)) UpdateGeneric(generic);
}

}  // namespace platform
