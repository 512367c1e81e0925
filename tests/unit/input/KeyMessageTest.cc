#include <gtest/gtest.h>

#include <optional>

#include "InputTest.h"

namespace webtest {
namespace {

class KeyMessages : public InputTest {};

// Which messages become key events, of which kind, and which are dropped
// without even a focus event. No key is held, and the codes are chosen to
// carry no position flag, so every event's flags are empty.
TEST_F(KeyMessages, EachMessageGivesItsEventOrSilence) {
  const int32_t press = MakeLParam({.scan = kScanA});
  const int32_t release = MakeLParam({.scan = kScanA, .wasDown = true, .released = true});
  const int32_t altPress = MakeLParam({.scan = kScanA, .alt = true});
  const struct {
    const char* name;
    web::KeyInput input;
    std::optional<cef_key_event_type_t> type;  // none: dropped
    int system;
  } cases[] = {
      {"key-down", {kKeyDown, kVkA, press}, KEYEVENT_RAWKEYDOWN, 0},
      {"key-up", {kKeyUp, kVkA, release}, KEYEVENT_KEYUP, 0},
      {"character", {kChar, 'A', press}, KEYEVENT_CHAR, 0},
      {"character beyond 16 bits", {kChar, 0x1F600, press}, KEYEVENT_CHAR, 0},
      {"dead character", {kDeadChar, 0x5E, press}, std::nullopt, 0},
      {"system key-down", {kSysKeyDown, 0x46, altPress}, KEYEVENT_RAWKEYDOWN, 1},
      {"system key-up", {kSysKeyUp, 0x46, altPress | release}, KEYEVENT_KEYUP, 1},
      {"system character", {kSysChar, 'x', altPress}, KEYEVENT_CHAR, 1},
      {"0xFF, just below the keyboard messages", {0xFF, kVkA, press}, std::nullopt, 0},
      {"0x107, just above them", {0x107, kVkA, press}, std::nullopt, 0},
      {"0x108", {0x108, kVkA, press}, std::nullopt, 0},
      {"0", {0, kVkA, press}, std::nullopt, 0},
      {"a mouse message", {0x200, kVkA, press}, std::nullopt, 0},
      {"key-down plus high bits", {0x10100, kVkA, press}, std::nullopt, 0},
      {"all bits set", {0xFFFFFFFF, kVkA, press}, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scripted::ClearEvents();
    SendKey(c.input);
    std::vector<std::string> expected;
    if (c.type) {
      expected = {FocusOn(), KeyLine(*c.type, 0, c.input.wParam, c.input.lParam, c.system)};
    }
    EXPECT_EQ(DescribedInputEvents(), expected);
  }
}

}  // namespace
}  // namespace webtest
