// Fuzzes the keyboard and mouse records a host hands to SendKeyEvent and
// SendMouseEvent, against one open view.
//
// Input: a sequence of records, each a selector byte then the record's
// bytes: selector bit 0 chooses KeyInput (12 bytes) or MouseInput
// (20 bytes); bit 1 sends it to an id of no view instead.
#include <cstring>

#include "FuzzHost.h"
#include "scripted/ScriptedEngine.h"

namespace {

// One view serves all inputs; LLVMFuzzerInitialize sets its id.
int viewId = -1;
webfuzz::CheckingListener listener;

// For any other message next stays where it is, so the size check in LLVMFuzzerTestOneInput
// demands that the engine saw nothing.
bool IsTranslatedKey(uint32_t message) {
  return message >= 0x100 && message <= 0x106 && message != 0x103;
}

// next is the index of the first event not yet accounted for. From 4, focus must be at 4 and the
// key event at 5, and next leaves as 6.
void CheckKey(const web::KeyInput& key, const std::vector<scripted::Event>& events, size_t& next) {
  webfuzz::Check(next + 1 < events.size() && events[next].kind == scripted::EventKind::FocusEvent &&
                     events[next + 1].kind == scripted::EventKind::KeyEvent,
                 "a translated key message is focus and a key event");
  // In range, because the check above aborts when either event is absent.
  const scripted::Event& event = events[++next];
  webfuzz::Check(event.key.windows_key_code == static_cast<int>(key.wParam), "key code is wParam");
  webfuzz::Check(event.key.native_key_code == key.lParam, "native code is lParam");
  ++next;
}

// Moves next past the events that the record must cause: two for a button, one for a move or a
// wheel, none for an unknown type.
void CheckMouse(const web::MouseInput& mouse, const std::vector<scripted::Event>& events,
                size_t& next) {
  switch (mouse.type) {
    case web::Button: {
      webfuzz::Check(next + 1 < events.size() &&
                         events[next].kind == scripted::EventKind::FocusEvent &&
                         events[next + 1].kind == scripted::EventKind::MouseClick,
                     "a button record is focus and a click");
      const scripted::Event& click = events[next + 1];
      webfuzz::Check(click.mouse.x == mouse.x && click.mouse.y == mouse.y, "click position");
      // The flag marks a release, so any nonzero down, 7 as much as 1, must arrive as a press.
      webfuzz::Check(click.flag == (mouse.down == 0), "mouse-up when not pressed");
      webfuzz::Check(click.clickCount == 1, "single clicks");
      next += 2;
      break;
    }
    case web::Move:
      webfuzz::Check(next < events.size() && events[next].kind == scripted::EventKind::MouseMove &&
                         events[next].mouse.x == mouse.x && events[next].mouse.y == mouse.y &&
                         !events[next].flag,
                     "a move record is a move to its position");
      ++next;
      break;
    case web::Wheel:
      // A wheel record's x and y are compared as scroll deltas, not as a position.
      webfuzz::Check(next < events.size() && events[next].kind == scripted::EventKind::MouseWheel &&
                         events[next].deltaX == mouse.x && events[next].deltaY == mouse.y,
                     "a wheel record carries its deltas");
      ++next;
      break;
  }
  // Any other type reaches the engine as nothing.
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  web::ViewDesc desc{};
  desc.width = 64;
  desc.height = 48;
  std::strcpy(desc.url, "http://127.0.0.1/input");
  viewId = webfuzz::Web().CreateView(&desc, &listener);
  webfuzz::Check(viewId > 0, "CreateView");
  // The browser comes up on the engine's threads, so looking for it without this wait could find
  // none yet.
  webfuzz::Settle();
  webfuzz::Check(!scripted::LiveBrowsers().empty(), "the view has its browser");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  webfuzz::Input input(data, size);
  web::WebInterface& web = webfuzz::Web();
  // Drops what earlier inputs or the view's opening logged, so that index 0 is this input's first
  // event.
  scripted::ClearEvents();
  size_t next = 0;
  while (!input.Empty()) {
    const uint8_t selector = input.Byte();
    // With bit 1 set the selector is at least 2, so the id lies at least 3 above viewId: view 1
    // and selector 2 give 4. This target opens no second view that could own it.
    const int id = selector & 2 ? viewId + 1 + selector : viewId;
    if (selector & 1) {
      web::MouseInput mouse;
      // A record cut short by the end of the input is completed with zeros and still sent.
      input.Fill(&mouse, sizeof mouse);
      web.SendMouseEvent(id, &mouse);
      // Input reaches the engine on the caller's thread, before the call returns.
      if (id == viewId) CheckMouse(mouse, scripted::Events(), next);
    } else {
      web::KeyInput key;
      input.Fill(&key, sizeof key);
      web.SendKeyEvent(id, &key);
      if (id == viewId && IsTranslatedKey(key.message)) CheckKey(key, scripted::Events(), next);
    }
    // Checked after each record, so a stray event is caught at the record that caused it. For an
    // id of no view next has not moved, and any event at all fails.
    webfuzz::Check(scripted::Events().size() == next, "nothing else reaches the engine");
  }
  return 0;
}
