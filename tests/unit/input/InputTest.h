// Shared pieces of the input tests: a started interface with one open view
// whose browser exists, the calling thread's key state, the host's records,
// readable descriptions of the input events the engine received, and memory
// that must never be read.
#ifndef WEB_TESTS_UNIT_INPUT_INPUTTEST_H_
#define WEB_TESTS_UNIT_INPUT_INPUTTEST_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#endif

#include "include/internal/cef_types.h"
#include "platform/Win32Api.h"
#include "RecordingListener.h"
#include "ScriptedWebTest.h"
#include "View.h"
#include "web/Input.h"

namespace webtest {

// Keyboard message numbers.
enum : uint32_t {
  kKeyDown = 0x100, kKeyUp = 0x101, kChar = 0x102, kDeadChar = 0x103,
  kSysKeyDown = 0x104, kSysKeyUp = 0x105, kSysChar = 0x106,
};

// Virtual-key codes.
enum : uint32_t {
  kVkLButton = 0x01, kVkClear = 0x0C, kVkReturn = 0x0D, kVkShift = 0x10, kVkControl = 0x11,
  kVkMenu = 0x12, kVkCapital = 0x14, kVkPrior = 0x21, kVkNext = 0x22, kVkEnd = 0x23,
  kVkHome = 0x24, kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28,
  kVkInsert = 0x2D, kVkDelete = 0x2E, kVkA = 0x41, kVkLWin = 0x5B, kVkRWin = 0x5C,
  kVkNumpad0 = 0x60, kVkNumpad1 = 0x61, kVkSeparator = 0x6C, kVkDivide = 0x6F,
  kVkNumLock = 0x90, kVkScroll = 0x91, kVkLShift = 0xA0, kVkRShift = 0xA1,
  kVkLControl = 0xA2, kVkRControl = 0xA3, kVkLMenu = 0xA4, kVkRMenu = 0xA5,
};

// Scan codes of the keys the tests press; 0x36 is the right shift key's.
enum : uint32_t { kScanLShift = 0x2A, kScanRShift = 0x36, kScanControl = 0x1D, kScanAlt = 0x38,
                  kScanA = 0x1E, kScanCapital = 0x3A, kScanNumLock = 0x45 };

// A keyboard message's lParam: repeat count 1, the scan code, the extended
// bit (24), Alt held (29), the key down before (30) and released (31).
struct LParamBits {
  uint32_t scan = 0;
  bool extended = false;
  bool alt = false;
  bool wasDown = false;
  bool released = false;
};
inline int32_t MakeLParam(LParamBits bits) {
  uint32_t value = 1 | (bits.scan & 0xFF) << 16;
  if (bits.extended) value |= 1u << 24;
  if (bits.alt) value |= 1u << 29;
  if (bits.wasDown) value |= 1u << 30;
  if (bits.released) value |= 1u << 31;
  return static_cast<int32_t>(value);
}
inline web::KeyInput PressOf(uint32_t key, uint32_t scan = 0, bool extended = false) {
  return {kKeyDown, key, MakeLParam({.scan = scan, .extended = extended})};
}
inline web::KeyInput ReleaseOf(uint32_t key, uint32_t scan = 0, bool extended = false) {
  return {kKeyUp, key,
          MakeLParam({.scan = scan, .extended = extended, .wasDown = true, .released = true})};
}

// The state bits of one key in the calling thread's key table.
struct KeyBits {
  uint32_t key;
  bool down = false;
  bool toggled = false;
};
inline KeyBits Down(uint32_t key) { return {key, true, false}; }
inline KeyBits Toggled(uint32_t key) { return {key, false, true}; }

// Replaces the calling thread's whole key state.
inline void SetKeys(const std::vector<KeyBits>& keys) {
  BYTE table[256] = {};
  for (const KeyBits& bits : keys) {
    table[bits.key] = static_cast<BYTE>((bits.down ? 0x80 : 0) | (bits.toggled ? 0x01 : 0));
  }
  ASSERT_TRUE(SetKeyboardState(table));
}

// The engine's event flags by name, for readable failures.
inline std::string FlagNames(uint32_t flags) {
  static const struct {
    uint32_t flag;
    const char* name;
  } kNames[] = {
      {EVENTFLAG_CAPS_LOCK_ON, "CAPS_LOCK"}, {EVENTFLAG_SHIFT_DOWN, "SHIFT"},
      {EVENTFLAG_CONTROL_DOWN, "CONTROL"}, {EVENTFLAG_ALT_DOWN, "ALT"},
      {EVENTFLAG_LEFT_MOUSE_BUTTON, "LEFT_BUTTON"}, {EVENTFLAG_MIDDLE_MOUSE_BUTTON, "MIDDLE_BUTTON"},
      {EVENTFLAG_RIGHT_MOUSE_BUTTON, "RIGHT_BUTTON"}, {EVENTFLAG_COMMAND_DOWN, "COMMAND"},
      {EVENTFLAG_NUM_LOCK_ON, "NUM_LOCK"}, {EVENTFLAG_IS_KEY_PAD, "KEY_PAD"},
      {EVENTFLAG_IS_LEFT, "LEFT"}, {EVENTFLAG_IS_RIGHT, "RIGHT"},
  };
  std::string names;
  for (const auto& entry : kNames) {
    if (!(flags & entry.flag)) continue;
    if (!names.empty()) names += "|";
    names += entry.name;
    flags &= ~entry.flag;
  }
  if (flags) names += (names.empty() ? "" : "|") + std::to_string(flags);
  return names.empty() ? "none" : names;
}

// One input event as a line of text, so that whole sequences compare with
// readable differences.
inline std::string Describe(const scripted::Event& event) {
  char text[256];
  const CefKeyEvent& key = event.key;
  const CefMouseEvent& mouse = event.mouse;
  switch (event.kind) {
    case scripted::EventKind::FocusEvent:
      std::snprintf(text, sizeof text, "focus %s", event.flag ? "on" : "off");
      break;
    case scripted::EventKind::KeyEvent:
      std::snprintf(text, sizeof text,
                    "key type %d, flags %s, code %#x, native %#x, system %d, character %d/%d, "
                    "editable %d",
                    key.type, FlagNames(key.modifiers).c_str(), key.windows_key_code,
                    key.native_key_code, key.is_system_key, key.character,
                    key.unmodified_character, key.focus_on_editable_field);
      break;
    case scripted::EventKind::MouseClick:
      std::snprintf(text, sizeof text, "click at %d,%d, button %d, up %d, count %d, flags %s",
                    mouse.x, mouse.y, event.button, event.flag, event.clickCount,
                    FlagNames(mouse.modifiers).c_str());
      break;
    case scripted::EventKind::MouseMove:
      std::snprintf(text, sizeof text, "move to %d,%d, leave %d, flags %s", mouse.x, mouse.y,
                    event.flag, FlagNames(mouse.modifiers).c_str());
      break;
    case scripted::EventKind::MouseWheel:
      std::snprintf(text, sizeof text, "wheel at %d,%d, delta %d,%d, flags %s", mouse.x, mouse.y,
                    event.deltaX, event.deltaY, FlagNames(mouse.modifiers).c_str());
      break;
    default:
      std::snprintf(text, sizeof text, "other event %d", static_cast<int>(event.kind));
  }
  return text;
}

inline bool IsInputEvent(const scripted::Event& event) {
  switch (event.kind) {
    case scripted::EventKind::FocusEvent: case scripted::EventKind::KeyEvent:
    case scripted::EventKind::MouseClick: case scripted::EventKind::MouseMove:
    case scripted::EventKind::MouseWheel:
      return true;
    default:
      return false;
  }
}

// Every input event the engine received, in order.
inline std::vector<scripted::Event> InputEvents() {
  std::vector<scripted::Event> input;
  for (const scripted::Event& event : scripted::Events()) {
    if (IsInputEvent(event)) input.push_back(event);
  }
  return input;
}
inline std::vector<std::string> DescribedInputEvents() {
  std::vector<std::string> lines;
  for (const scripted::Event& event : InputEvents()) lines.push_back(Describe(event));
  return lines;
}

// The lines the engine should have received, built the same way.
inline std::string FocusOn() {
  scripted::Event event;
  event.kind = scripted::EventKind::FocusEvent;
  event.flag = true;
  return Describe(event);
}
inline std::string KeyLine(cef_key_event_type_t type, uint32_t flags, uint32_t code,
                           int32_t native, int system) {
  scripted::Event event;
  event.kind = scripted::EventKind::KeyEvent;
  event.key.type = type;
  event.key.modifiers = flags;
  event.key.windows_key_code = static_cast<int>(code);
  event.key.native_key_code = native;
  event.key.is_system_key = system;
  return Describe(event);
}
inline std::string ClickLine(int x, int y, CefBrowserHost::MouseButtonType button, bool up) {
  scripted::Event event;
  event.kind = scripted::EventKind::MouseClick;
  event.mouse.x = x;
  event.mouse.y = y;
  event.button = button;
  event.flag = up;
  event.clickCount = 1;
  return Describe(event);
}
inline std::string MoveLine(int x, int y) {
  scripted::Event event;
  event.kind = scripted::EventKind::MouseMove;
  event.mouse.x = x;
  event.mouse.y = y;
  return Describe(event);
}
inline std::string WheelLine(int deltaX, int deltaY) {
  scripted::Event event;
  event.kind = scripted::EventKind::MouseWheel;
  event.deltaX = deltaX;
  event.deltaY = deltaY;
  return Describe(event);
}

// One page of memory that faults on any access, so that a record the
// library must not read can be handed to it: a read ends the test.
class NoAccessPage {
 public:
  static constexpr size_t kSize = 4096;
#if defined(_WIN32)
  NoAccessPage() : page_(VirtualAlloc(nullptr, kSize, MEM_RESERVE | MEM_COMMIT, PAGE_NOACCESS)) {}
  ~NoAccessPage() {
    if (page_) VirtualFree(page_, 0, MEM_RELEASE);
  }
  bool IsUnreadable() const {
    MEMORY_BASIC_INFORMATION info{};
    return page_ && VirtualQuery(page_, &info, sizeof info) == sizeof info &&
           info.Protect == PAGE_NOACCESS;
  }
#else
  NoAccessPage() {
    void* page = mmap(nullptr, kSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    page_ = page == MAP_FAILED ? nullptr : page;
  }
  ~NoAccessPage() {
    if (page_) munmap(page_, kSize);
  }
  // The kernel refuses to copy from the page (EFAULT) instead of faulting.
  bool IsUnreadable() const {
    int fds[2];
    if (!page_ || pipe(fds) != 0) return false;
    const bool refused = write(fds[1], page_, 1) < 0 && errno == EFAULT;
    close(fds[0]);
    close(fds[1]);
    return refused;
  }
#endif
  NoAccessPage(const NoAccessPage&) = delete;
  NoAccessPage& operator=(const NoAccessPage&) = delete;

  template <typename Record>
  const Record* As() const {
    return static_cast<const Record*>(page_);
  }

 private:
  void* page_ = nullptr;
};

// A started interface with one open view whose browser exists; the calling
// thread's key state starts empty and the engine's event record holds
// nothing of the view's creation.
class InputTest : public ScriptedWebTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ScriptedWebTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(OpenView(&listener_, &id_));
    ASSERT_NO_FATAL_FAILURE(SetKeys({}));
    scripted::ClearEvents();
  }

  // Opens a view and waits until its browser exists.
  void OpenView(RecordingListener* listener, int* id) {
    web::ViewDesc desc = MakeDesc(64, 48, "https://input.test/");
    *id = web_->CreateView(&desc, listener);
    ASSERT_GE(*id, 1);
    ASSERT_TRUE(listener->WaitForCalls(RecordingListener::Kind::Paint, 1));
    Settle();
    ASSERT_NE(BrowserIdOf(*id), 0);
  }

  // The engine's identifier of the view's browser, 0 without one.
  int BrowserIdOf(int id) {
    std::shared_ptr<web::View> view = Impl().FindView(id);
    CefRefPtr<CefBrowser> browser = view ? view->GetBrowser() : nullptr;
    return browser ? browser->GetIdentifier() : 0;
  }

  void SendKey(const web::KeyInput& input) { web_->SendKeyEvent(id_, &input); }
  void SendMouse(const web::MouseInput& input) { web_->SendMouseEvent(id_, &input); }

  RecordingListener listener_;
  int id_ = -1;
};

}  // namespace webtest

#endif  // WEB_TESTS_UNIT_INPUT_INPUTTEST_H_
