// Input from the host, and the cursor that follows the pointer. The public
// operations run on any thread and hand the event to the UI thread, so that
// events reach the page in the order they were sent.
#include <cassert>

#include "ChromiumBrowser.h"
#include "CursorTypes.h"
#include "Engine.h"
#include "InputEvents.h"

namespace chromium {

void ChromiumBrowser::SendKeyEvent(const CefKeyEvent& event) {
  cef_key_event_t copy = event;
  PostToUi([copy](ChromiumBrowser& browser) {
    if (browser.phase_ != Phase::Open) return;
    browser.Command("Input.dispatchKeyEvent", KeyEventParams(copy));
  });
}

void ChromiumBrowser::SendMouseClickEvent(const CefMouseEvent& event, MouseButtonType type, bool mouseUp,
                                          int clickCount) {
  cef_mouse_event_t copy = event;
  PostToUi([copy, type, mouseUp, clickCount](ChromiumBrowser& browser) {
    if (browser.phase_ != Phase::Open) return;
    if (mouseUp) {
      browser.heldButtons_ &= ~ButtonBit(type);
    } else {
      browser.heldButtons_ |= ButtonBit(type);
    }
    browser.Command("Input.dispatchMouseEvent",
                    MouseButtonParams(copy, type, mouseUp, clickCount, browser.heldButtons_));
    browser.TrackCursor(copy.x, copy.y);
  });
}

void ChromiumBrowser::SendMouseMoveEvent(const CefMouseEvent& event, bool mouseLeave) {
  cef_mouse_event_t copy = event;
  PostToUi([copy, mouseLeave](ChromiumBrowser& browser) {
    if (browser.phase_ != Phase::Open || mouseLeave) return;
    browser.Command("Input.dispatchMouseEvent", MouseMoveParams(copy, browser.heldButtons_));
    browser.TrackCursor(copy.x, copy.y);
  });
}

void ChromiumBrowser::SendMouseWheelEvent(const CefMouseEvent& event, int deltaX, int deltaY) {
  cef_mouse_event_t copy = event;
  PostToUi([copy, deltaX, deltaY](ChromiumBrowser& browser) {
    if (browser.phase_ != Phase::Open) return;
    browser.Command("Input.dispatchMouseEvent", MouseWheelParams(copy, deltaX, deltaY));
  });
}

void ChromiumBrowser::SendFocusEvent(bool setFocus) {
  PostToUi([setFocus](ChromiumBrowser& browser) {
    if (browser.phase_ != Phase::Open) return;
    browser.Command("Emulation.setFocusEmulationEnabled", {{"enabled", setFocus}});
  });
}

// One question about the cursor at a time; while it is out, only the
// latest pointer position waits for the next. It is asked in the engine's
// own world of the main frame, where the page's scripts cannot change the
// DOM functions it calls.
void ChromiumBrowser::TrackCursor(int x, int y) {
  assert(Engine::Instance().CurrentlyOn(TID_UI));
  if (cursorQueryInFlight_) {
    cursorPointQueued_ = true;
    queuedCursorX_ = x;
    queuedCursorY_ = y;
    return;
  }
  cursorQueryInFlight_ = true;
  world_.Evaluate(targetId_, CursorScript(x, y), [this](bool ok, const Json& result) { OnCursorAnswer(ok, result); });
}

void ChromiumBrowser::OnCursorAnswer(bool ok, const Json& result) {
  assert(Engine::Instance().CurrentlyOn(TID_UI));
  cursorQueryInFlight_ = false;
  if (phase_ != Phase::Open) return;
  const Json& value = ObjectAt(result, "result");
  if (ok && Has(value, "value")) {
    cef_cursor_type_t type = CursorTypeFromCss(StringAt(value, "value"));
    if (type != cursorType_) {
      cursorType_ = type;
      if (CefRefPtr<CefRenderHandler> handler = RenderHandler()) {
        CefCursorInfo info;
        handler->OnCursorChange(this, CursorHandle(type), type, info);
      }
    }
  }
  if (cursorPointQueued_) {
    cursorPointQueued_ = false;
    TrackCursor(queuedCursorX_, queuedCursorY_);
  }
}

}  // namespace chromium
