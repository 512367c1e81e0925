#include <gtest/gtest.h>

#include <thread>

#include "InputTest.h"

namespace webtest {
namespace {

constexpr uint32_t kCaps = EVENTFLAG_CAPS_LOCK_ON, kShiftFlag = EVENTFLAG_SHIFT_DOWN,
                   kControlFlag = EVENTFLAG_CONTROL_DOWN, kAlt = EVENTFLAG_ALT_DOWN,
                   kNum = EVENTFLAG_NUM_LOCK_ON, kPad = EVENTFLAG_IS_KEY_PAD,
                   kLeftFlag = EVENTFLAG_IS_LEFT, kRightFlag = EVENTFLAG_IS_RIGHT;

const int32_t kPlain = MakeLParam({});
const int32_t kExtended = MakeLParam({.extended = true});

struct ModifierCase {
  std::string name;
  std::vector<KeyBits> keys;  // the calling thread's key state
  web::KeyInput input;
  uint32_t flags;
};

// Shift, Control, Alt down and the two locks on: the state of the key table,
// whatever key the message is for.
std::vector<ModifierCase> StateCases() {
  const web::KeyInput a = PressOf(kVkA, kScanA);
  return {
      {"nothing held", {}, a, 0},
      {"caps lock on", {Toggled(kVkCapital)}, a, kCaps},
      {"num lock on", {Toggled(kVkNumLock)}, a, kNum},
      {"both locks on", {Toggled(kVkCapital), Toggled(kVkNumLock)}, a, kCaps | kNum},
      {"caps lock held but off", {Down(kVkCapital)}, a, 0},
      {"num lock held but off", {Down(kVkNumLock)}, a, 0},
      {"caps lock held and on", {{kVkCapital, true, true}}, a, kCaps},
      {"shift down", {Down(kVkShift), Down(kVkLShift)}, a, kShiftFlag},
      {"control down", {Down(kVkControl), Down(kVkLControl)}, a, kControlFlag},
      {"alt down", {Down(kVkMenu), Down(kVkLMenu)}, a, kAlt},
      {"shift toggled, not down", {Toggled(kVkShift), Toggled(kVkLShift)}, a, 0},
      {"only the left shift key's own entry down", {Down(kVkLShift)}, a, 0},
      {"everything",
       {Down(kVkShift), Down(kVkControl), Down(kVkMenu), Toggled(kVkCapital), Toggled(kVkNumLock)},
       a, kShiftFlag | kControlFlag | kAlt | kCaps | kNum},
  };
}

// The side of Shift, Control and Alt, read from the side-specific keys; the
// left one wins when both are down.
std::vector<ModifierCase> SideCases() {
  const web::KeyInput leftShift = PressOf(kVkShift, kScanLShift);
  const web::KeyInput rightShift = PressOf(kVkShift, kScanRShift);
  const web::KeyInput leftControl = PressOf(kVkControl, kScanControl);
  const web::KeyInput rightControl = PressOf(kVkControl, kScanControl, true);
  const web::KeyInput leftAlt = {kSysKeyDown, kVkMenu, MakeLParam({.scan = kScanAlt, .alt = true})};
  const web::KeyInput rightAlt = {kSysKeyDown, kVkMenu,
                                  MakeLParam({.scan = kScanAlt, .extended = true, .alt = true})};
  const KeyBits shift = Down(kVkShift), control = Down(kVkControl), alt = Down(kVkMenu);
  return {
      {"left shift", {shift, Down(kVkLShift)}, leftShift, kShiftFlag | kLeftFlag},
      {"right shift", {shift, Down(kVkRShift)}, rightShift, kShiftFlag | kRightFlag},
      {"both shifts", {shift, Down(kVkLShift), Down(kVkRShift)}, rightShift,
       kShiftFlag | kLeftFlag},
      {"key-up of the last shift", {}, ReleaseOf(kVkShift, kScanRShift), 0},
      {"left control", {control, Down(kVkLControl)}, leftControl, kControlFlag | kLeftFlag},
      {"right control", {control, Down(kVkRControl)}, rightControl, kControlFlag | kRightFlag},
      {"both controls", {control, Down(kVkLControl), Down(kVkRControl)}, rightControl,
       kControlFlag | kLeftFlag},
      {"left alt", {alt, Down(kVkLMenu)}, leftAlt, kAlt | kLeftFlag},
      {"right alt with num lock on", {alt, Down(kVkRMenu), Toggled(kVkNumLock)}, rightAlt,
       kAlt | kRightFlag | kNum},
      {"both alts", {alt, Down(kVkLMenu), Down(kVkRMenu)}, rightAlt, kAlt | kLeftFlag},
      {"shift key-up while only right control is down", {control, Down(kVkRControl)},
       ReleaseOf(kVkShift, kScanLShift), kControlFlag},
      {"left shift's own code", {shift, Down(kVkLShift)}, PressOf(kVkLShift, kScanLShift),
       kShiftFlag},
      {"right control's own code", {control, Down(kVkRControl)},
       PressOf(kVkRControl, kScanControl, true), kControlFlag},
      {"character 0x10 read as shift", {shift, Down(kVkLShift)}, {kChar, 0x10, kPlain},
       kShiftFlag | kLeftFlag},
  };
}

// The position flag by code and extended bit, nothing held.
std::vector<ModifierCase> PositionCases() {
  std::vector<ModifierCase> cases = {
      {"return, extended", {}, PressOf(kVkReturn, 0x1C, true), kPad},
      {"return", {}, PressOf(kVkReturn, 0x1C), 0},
      {"return with bit 8 set, not bit 24", {}, {kKeyDown, kVkReturn, 0x0100}, 0},
      {"clear", {}, PressOf(kVkClear, 0x4C), kPad},
      {"clear, extended", {}, PressOf(kVkClear, 0x4C, true), kPad},
      {"left windows key", {}, PressOf(kVkLWin, 0x5B, true), kLeftFlag},
      {"right windows key", {}, PressOf(kVkRWin, 0x5C, true), kRightFlag},
      {"separator", {}, PressOf(kVkSeparator), 0},
      {"num lock key-up", {}, ReleaseOf(kVkNumLock, kScanNumLock), kPad},
      {"character a is numpad 1", {}, {kChar, 'a', kPlain}, kPad},
      {"character l is the separator", {}, {kChar, 'l', kPlain}, 0},
      {"home with bits 30 and 31", {}, ReleaseOf(kVkHome, 0x47), kPad},
      {"home with bits 30, 31 and extended", {}, ReleaseOf(kVkHome, 0x47, true), 0},
      {"shift held on numpad 1", {Down(kVkShift), Down(kVkLShift)}, PressOf(kVkNumpad1, 0x4F),
       kShiftFlag | kPad},
  };
  for (uint32_t key : {kVkPrior, kVkNext, kVkEnd, kVkHome, kVkLeft, kVkUp, kVkRight, kVkDown,
                       kVkInsert, kVkDelete}) {
    const std::string code = std::to_string(key);
    cases.push_back({"navigation key " + code, {}, PressOf(key, 0x47), kPad});
    cases.push_back({"navigation key " + code + ", extended", {}, PressOf(key, 0x47, true), 0});
  }
  for (uint32_t key = kVkNumpad0; key <= kVkDivide; ++key) {
    if (key == kVkSeparator) continue;
    cases.push_back({"key pad code " + std::to_string(key), {}, PressOf(key), kPad});
  }
  for (uint32_t key : {0x0Bu, 0x0Eu, 0x20u, 0x29u, 0x2Cu, 0x2Fu, uint32_t{kVkA}, 0x5Au, 0x5Du,
                       0x5Fu, 0x70u, 0x8Fu, uint32_t{kVkScroll}, 0xFFu, 0x10000024u}) {
    cases.push_back({"code " + std::to_string(key) + " has no position", {}, PressOf(key), 0});
  }
  return cases;
}

class KeyModifiers : public InputTest {
 protected:
  void Check(const std::vector<ModifierCase>& cases) {
    for (const ModifierCase& c : cases) {
      SCOPED_TRACE(c.name);
      ASSERT_NO_FATAL_FAILURE(SetKeys(c.keys));
      scripted::ClearEvents();
      SendKey(c.input);
      const std::vector<scripted::Event> events = InputEvents();
      ASSERT_EQ(events.size(), 2u);
      const CefKeyEvent& key = events[1].key;
      EXPECT_EQ(FlagNames(key.modifiers), FlagNames(c.flags));
      EXPECT_EQ(key.windows_key_code, static_cast<int>(c.input.wParam));
      EXPECT_EQ(key.native_key_code, c.input.lParam);
    }
  }
};

TEST_F(KeyModifiers, DownAndLockBitsOfTheKeyState) { Check(StateCases()); }

TEST_F(KeyModifiers, SideOfShiftControlAndAlt) { Check(SideCases()); }

TEST_F(KeyModifiers, PositionFlagByCodeAndExtendedBit) { Check(PositionCases()); }

TEST_F(KeyModifiers, KeyUpLParamReachesTheEngineNegative) {
  const web::KeyInput release = ReleaseOf(kVkA, kScanA);
  SendKey(release);
  const std::vector<scripted::Event> keys = scripted::EventsOf(scripted::EventKind::KeyEvent);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_LT(keys[0].key.native_key_code, 0);
  EXPECT_EQ(static_cast<uint32_t>(keys[0].key.native_key_code), 0xC01E0001u);
}

// The flags follow the key state of the thread that sends the message.
TEST_F(KeyModifiers, FlagsComeFromTheSendingThreadsKeyState) {
  ASSERT_NO_FATAL_FAILURE(SetKeys({Down(kVkShift), Toggled(kVkCapital)}));
  std::thread other([&] {
    SetKeys({Down(kVkControl), Toggled(kVkNumLock)});
    SendKey(PressOf(kVkA, kScanA));
  });
  other.join();
  SendKey(PressOf(kVkA, kScanA));
  const std::vector<scripted::Event> keys = scripted::EventsOf(scripted::EventKind::KeyEvent);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(FlagNames(keys[0].key.modifiers), FlagNames(kControlFlag | kNum));
  EXPECT_EQ(FlagNames(keys[1].key.modifiers), FlagNames(kShiftFlag | kCaps));
}

#if !defined(_WIN32)

// Without Windows' input queue, the keyboard messages the host forwards
// keep the key state themselves: each sequence starts from an empty state,
// and every message that gives a key event is checked against its flags.
TEST_F(KeyModifiers, ForwardedMessagesKeepTheKeyState) {
  const web::KeyInput a = PressOf(kVkA, kScanA);
  const web::KeyInput capsPress = PressOf(kVkCapital, kScanCapital);
  const web::KeyInput capsRelease = ReleaseOf(kVkCapital, kScanCapital);
  const web::KeyInput capsRepeat = {kKeyDown, kVkCapital,
                                    MakeLParam({.scan = kScanCapital, .wasDown = true})};
  const web::KeyInput lShiftPress = PressOf(kVkShift, kScanLShift);
  const web::KeyInput lShiftRelease = ReleaseOf(kVkShift, kScanLShift);
  const web::KeyInput rShiftPress = PressOf(kVkShift, kScanRShift);
  const web::KeyInput rShiftRelease = ReleaseOf(kVkShift, kScanRShift);
  const struct {
    const char* name;
    std::vector<web::KeyInput> messages;
    std::vector<uint32_t> flags;  // one per message
  } cases[] = {
      {"right shift by its scan code",
       {rShiftPress, a, rShiftRelease, a},
       {kShiftFlag | kRightFlag, kShiftFlag, 0, 0}},
      {"left shift, then right, released in order",
       {lShiftPress, rShiftPress, lShiftRelease, a, rShiftRelease, a},
       {kShiftFlag | kLeftFlag, kShiftFlag | kLeftFlag, kShiftFlag | kRightFlag, kShiftFlag, 0,
        0}},
      {"right control by the extended bit",
       {PressOf(kVkControl, kScanControl, true), a, ReleaseOf(kVkControl, kScanControl, true), a},
       {kControlFlag | kRightFlag, kControlFlag, 0, 0}},
      {"left control",
       {PressOf(kVkControl, kScanControl), ReleaseOf(kVkControl, kScanControl)},
       {kControlFlag | kLeftFlag, 0}},
      {"right alt by the extended bit",
       {{kSysKeyDown, kVkMenu, MakeLParam({.scan = kScanAlt, .extended = true, .alt = true})},
        {kSysChar, 'x', MakeLParam({.scan = 0x2D, .alt = true})},
        {kKeyUp, kVkMenu, MakeLParam({.scan = kScanAlt, .extended = true, .wasDown = true,
                                      .released = true})},
        a},
       {kAlt | kRightFlag, kAlt, 0, 0}},
      {"left alt",
       {{kSysKeyDown, kVkMenu, MakeLParam({.scan = kScanAlt, .alt = true})}, a},
       {kAlt | kLeftFlag, kAlt}},
      {"caps lock toggles on each press",
       {capsPress, capsRelease, a, capsPress, capsRelease, a},
       {kCaps, kCaps, kCaps, 0, 0, 0}},
      {"an auto-repeated caps lock press does not toggle",
       {capsPress, capsRepeat, capsRepeat, capsRelease, a},
       {kCaps, kCaps, kCaps, kCaps, kCaps}},
      {"num lock toggles on each press",
       {PressOf(kVkNumLock, kScanNumLock), ReleaseOf(kVkNumLock, kScanNumLock), a,
        PressOf(kVkNumLock, kScanNumLock), a},
       {kNum | kPad, kNum | kPad, kNum, kPad, 0}},
      {"system key messages count as presses and releases",
       {{kSysKeyDown, kVkShift, MakeLParam({.scan = kScanLShift, .alt = true})}, a,
        {kSysKeyUp, kVkShift,
         MakeLParam({.scan = kScanLShift, .alt = true, .wasDown = true, .released = true})},
        a},
       {kShiftFlag | kLeftFlag, kShiftFlag, 0, 0}},
      {"the side-specific code as wParam",
       {PressOf(kVkLShift, kScanLShift), a, ReleaseOf(kVkLShift, kScanLShift), a},
       {kShiftFlag, kShiftFlag, 0, 0}},
      {"characters change no key state",
       {{kChar, kVkCapital, kPlain}, {kChar, kVkShift, kPlain}, a},
       {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(SetKeys({}));
    scripted::ClearEvents();
    for (const web::KeyInput& message : c.messages) SendKey(message);
    std::vector<std::string> actual, expected;
    for (const scripted::Event& key : scripted::EventsOf(scripted::EventKind::KeyEvent)) {
      actual.push_back(FlagNames(key.key.modifiers));
    }
    for (uint32_t flags : c.flags) expected.push_back(FlagNames(flags));
    EXPECT_EQ(actual, expected);
  }
}

// Dropped messages leave the key state alone: a dead-character or unknown
// message for Caps Lock turns nothing on.
TEST_F(KeyModifiers, DroppedMessagesChangeNoKeyState) {
  for (uint32_t message : {uint32_t{kDeadChar}, 0xFFu, 0x107u}) {
    SendKey({message, kVkCapital, MakeLParam({.scan = kScanCapital})});
  }
  SendKey(PressOf(kVkA, kScanA));
  const std::vector<scripted::Event> keys = scripted::EventsOf(scripted::EventKind::KeyEvent);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(FlagNames(keys[0].key.modifiers), FlagNames(0));
}

#endif

}  // namespace
}  // namespace webtest
