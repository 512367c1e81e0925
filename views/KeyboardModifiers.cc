#include "KeyboardModifiers.h"

#include "include/internal/cef_types.h"
#include "platform/Win32Api.h"

namespace web {

namespace {

enum VirtualKey : uint32_t {
  kClear = 0x0C, kReturn = 0x0D, kShift = 0x10, kControl = 0x11, kMenu = 0x12, kCapital = 0x14,
  kPrior = 0x21, kNext = 0x22, kEnd = 0x23, kHome = 0x24, kLeft = 0x25, kUp = 0x26,
  kRight = 0x27, kDown = 0x28, kInsert = 0x2D, kDelete = 0x2E, kLWin = 0x5B, kRWin = 0x5C,
  kNumpad0 = 0x60, kAdd = 0x6B, kSeparator = 0x6C, kSubtract = 0x6D, kDivide = 0x6F,
  kNumLock = 0x90, kLShift = 0xA0, kRShift = 0xA1, kLControl = 0xA2, kRControl = 0xA3,
  kLMenu = 0xA4, kRMenu = 0xA5,
};

constexpr int32_t kExtendedKeyBit = 1 << 24;

bool IsToggled(int virtualKey) {
  return (GetKeyState(virtualKey) & 0x0001) != 0;
}

// The left key wins when both are down.
uint32_t SideFlag(int leftKey, int rightKey) {
  if (IsKeyDown(leftKey)) return EVENTFLAG_IS_LEFT;
  if (IsKeyDown(rightKey)) return EVENTFLAG_IS_RIGHT;
  return 0;
}

uint32_t PositionFlag(uint32_t key, bool extended) {
  switch (key) {
    case kClear:
      return EVENTFLAG_IS_KEY_PAD;
    case kReturn:
      return extended ? EVENTFLAG_IS_KEY_PAD : 0;
    case kShift:
      return SideFlag(kLShift, kRShift);
    case kControl:
      return SideFlag(kLControl, kRControl);
    case kMenu:
      return SideFlag(kLMenu, kRMenu);
    case kPrior: case kNext: case kEnd: case kHome: case kLeft: case kUp: case kRight:
    case kDown: case kInsert: case kDelete:
      // Without the extended bit these come from the key pad with Num Lock off.
      return extended ? 0 : EVENTFLAG_IS_KEY_PAD;
    case kLWin:
      return EVENTFLAG_IS_LEFT;
    case kRWin:
      return EVENTFLAG_IS_RIGHT;
    case kSeparator:
      return 0;
    case kNumLock:
      return EVENTFLAG_IS_KEY_PAD;
    default:
      if ((key >= kNumpad0 && key <= kAdd) || (key >= kSubtract && key <= kDivide))
        return EVENTFLAG_IS_KEY_PAD;
      return 0;
  }
}

}  // namespace

bool IsKeyDown(int virtualKey) {
  return (GetKeyState(virtualKey) & 0x8000) != 0;
}

uint32_t GetKeyboardModifiers(uint32_t wParam, int32_t lParam) {
  uint32_t flags = 0;
  if (IsKeyDown(kShift)) flags |= EVENTFLAG_SHIFT_DOWN;
  if (IsKeyDown(kControl)) flags |= EVENTFLAG_CONTROL_DOWN;
  if (IsKeyDown(kMenu)) flags |= EVENTFLAG_ALT_DOWN;
  if (IsToggled(kNumLock)) flags |= EVENTFLAG_NUM_LOCK_ON;
  if (IsToggled(kCapital)) flags |= EVENTFLAG_CAPS_LOCK_ON;
  return flags | PositionFlag(wParam, (lParam & kExtendedKeyBit) != 0);
}

}  // namespace web
