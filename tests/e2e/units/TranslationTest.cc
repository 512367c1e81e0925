// The small translations between the engine's records and the protocol.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "Base64.h"
#include "ConsoleMessage.h"
#include "CursorTypes.h"
#include "InputEvents.h"
#include "PngFrame.h"

namespace chromium {
namespace {

TEST(TranslationTest, ModifierFlagsBecomeTheProtocolsBits) {
  // Each modifier has a bit of its own, so several held together can be combined in one number.
  EXPECT_EQ(ProtocolModifiers(EVENTFLAG_ALT_DOWN), 1);
  EXPECT_EQ(ProtocolModifiers(EVENTFLAG_CONTROL_DOWN), 2);
  EXPECT_EQ(ProtocolModifiers(EVENTFLAG_COMMAND_DOWN), 4);
  EXPECT_EQ(ProtocolModifiers(EVENTFLAG_SHIFT_DOWN), 8);
  // Lock and key pad flags have no bit among the protocol's modifiers and must not leak into the
  // number.
  EXPECT_EQ(ProtocolModifiers(EVENTFLAG_CAPS_LOCK_ON | EVENTFLAG_IS_KEY_PAD | EVENTFLAG_NUM_LOCK_ON), 0);
}

TEST(TranslationTest, CharacterEventsCarryTheirCharacterAsText) {
  cef_key_event_t event{};
  event.type = KEYEVENT_CHAR;
  event.windows_key_code = 0xE9;  // é, as a Windows character message carries it
  Json params = KeyEventParams(event);
  EXPECT_EQ(StringAt(params, "type"), "char");
  // U+00E9 is one UTF-16 unit but two bytes in UTF-8: C3 A9.
  EXPECT_EQ(StringAt(params, "text"), "\xC3\xA9");
  // The same event is reused, so type and key code are both overwritten; 0x08 is the Backspace
  // key, which is named in "key" and yields no text.
  event.type = KEYEVENT_RAWKEYDOWN;
  event.windows_key_code = 0x08;
  event.is_system_key = 1;
  params = KeyEventParams(event);
  EXPECT_EQ(StringAt(params, "type"), "rawKeyDown");
  EXPECT_EQ(StringAt(params, "key"), "Backspace");
  EXPECT_FALSE(Has(params, "text"));
  EXPECT_TRUE(BoolAt(params, "isSystemKey"));
}

TEST(TranslationTest, WheelDeltasTurnToTheProtocolsDirections) {
  cef_mouse_event_t event{10, 20, 0};
  Json params = MouseWheelParams(event, 0, 120);  // away from the user: up
  // The sign flips: the engine's positive delta scrolls up, while the protocol's positive deltaY
  // scrolls down.
  EXPECT_EQ(IntAt(params, "deltaY"), -120);
  EXPECT_EQ(IntAt(params, "x"), 10);
  params = MouseButtonParams(event, MBT_RIGHT, false, 1, ButtonBit(MBT_RIGHT));
  EXPECT_EQ(StringAt(params, "type"), "mousePressed");
  EXPECT_EQ(StringAt(params, "button"), "right");
  // "buttons" is the mask of the buttons held, passed in by the caller, whereas "button" names the
  // one that changed.
  EXPECT_EQ(IntAt(params, "buttons"), 2);
}

TEST(TranslationTest, CssCursorsMapToEngineTypesWithOneStableHandleEach) {
  EXPECT_EQ(CursorTypeFromCss("pointer"), CT_HAND);
  EXPECT_EQ(CursorTypeFromCss("text"), CT_IBEAM);
  EXPECT_EQ(CursorTypeFromCss("default"), CT_POINTER);
  // An image cursor is custom even with a keyword as its fallback; an unknown keyword, as in the
  // next case, falls back to the plain pointer.
  EXPECT_EQ(CursorTypeFromCss("url(x.png), auto"), CT_CUSTOM);
  EXPECT_EQ(CursorTypeFromCss("no-such-cursor"), CT_POINTER);
  std::set<CefCursorHandle> handles;
  for (int type = CT_POINTER; type <= CT_CUSTOM; ++type) {
    CefCursorHandle handle = CursorHandle(static_cast<cef_cursor_type_t>(type));
    EXPECT_NE(handle, nullptr);
    // Asking again for the same type must give the same handle, so handles can be compared to tell
    // cursors apart.
    EXPECT_EQ(handle, CursorHandle(static_cast<cef_cursor_type_t>(type)));
    handles.insert(handle);
  }
  // The set merges equal handles, so this size proves that no two types share one; it counts on
  // the types running from 0 to CT_CUSTOM without gaps.
  EXPECT_EQ(handles.size(), static_cast<size_t>(CT_CUSTOM + 1));
}

TEST(TranslationTest, ConsoleCallsAndExceptionsBecomeMessagesWithTheirOrigin) {
  Json call = {{"args", {{{"type", "string"}, {"value", "a"}}, {{"type", "number"}, {"value", 2}},
                         {{"type", "object"}, {"description", "Object"}}}},
               {"stackTrace", {{"callFrames", {{{"url", "http://h/p"}, {"lineNumber", 4}}}}}}};
  ConsoleMessage message = FromConsoleCall(call);
  // Strings and numbers show their value, an object its description, joined by single spaces.
  EXPECT_EQ(message.text, "a 2 Object");
  EXPECT_EQ(message.source, "http://h/p");
  // The protocol counts lines from 0 and the message from 1, so 4 becomes 5.
  EXPECT_EQ(message.line, 5);
  Json thrown = {{"exceptionDetails",
                  {{"text", "Uncaught"}, {"url", "http://h/s.js"}, {"lineNumber", 0},
                   {"exception", {{"description", "ReferenceError: x is not defined\n    at y"}}}}}};
  message = FromException(thrown);
  // Only the first line of the description is kept; the stack after the line break is cut.
  EXPECT_EQ(message.text, "Uncaught ReferenceError: x is not defined");
  EXPECT_EQ(message.line, 1);
  // An array where an object is expected yields an empty text instead of an error.
  EXPECT_EQ(FromConsoleCall(Json::array()).text, "");
}

TEST(TranslationTest, Base64DecodesAndRefusesWhatIsNotBase64) {
  std::string out;
  ASSERT_TRUE(DecodeBase64("aGVsbG8=", out));
  EXPECT_EQ(out, "hello");
  // Missing padding is accepted: three characters carry 18 bits, enough for the two bytes.
  ASSERT_TRUE(DecodeBase64("aGk", out));
  EXPECT_EQ(out, "hi");
  EXPECT_FALSE(DecodeBase64("a$==", out));
  // A lone character carries 6 bits, less than one byte, so it is refused; the case before fails
  // on a character outside the alphabet.
  EXPECT_FALSE(DecodeBase64("a", out));
}

TEST(TranslationTest, FramesThatAreNotPngAreRefused) {
  Bitmap bitmap;
  EXPECT_FALSE(DecodePng("not a png", bitmap));
  // One opaque red pixel.
  std::string png;
  ASSERT_TRUE(DecodeBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGP4z8DwHwAFAAH/iZk9HQAAAABJRU5ErkJggg==", png));
  ASSERT_TRUE(DecodePng(png, bitmap));
  EXPECT_EQ(bitmap.width, 1);
  EXPECT_EQ(bitmap.height, 1);
  // Four bytes per pixel in the order blue, green, red, alpha, so opaque red has 255 in the last
  // two.
  EXPECT_EQ(bitmap.pixels, (std::vector<uint8_t>{0, 0, 255, 255}));
}

}  // namespace
}  // namespace chromium
