#include <gtest/gtest.h>

#include "InputTest.h"

namespace webtest {
namespace {

web::MouseInput ButtonAt(int x, int y, int32_t button, uint8_t down) {
  return {web::Button, x, y, button, down};
}

// Shift and Control held, Caps Lock on and the left button down, so that a
// mouse event that took any flags from the key state would show them.
class MouseRecords : public InputTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(InputTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(SetKeys({Down(kVkShift), Down(kVkLShift), Down(kVkControl),
                                     Down(kVkLButton), Toggled(kVkCapital)}));
  }
};

TEST_F(MouseRecords, EachRecordGivesItsEvents) {
  const struct {
    const char* name;
    std::vector<web::MouseInput> records;
    std::vector<std::string> events;
  } cases[] = {
      {"left press", {ButtonAt(10, 20, 0, 1)}, {FocusOn(), ClickLine(10, 20, MBT_LEFT, false)}},
      {"left release", {ButtonAt(11, 21, 0, 0)}, {FocusOn(), ClickLine(11, 21, MBT_LEFT, true)}},
      {"middle press", {ButtonAt(1, 2, 1, 1)}, {FocusOn(), ClickLine(1, 2, MBT_MIDDLE, false)}},
      {"right release", {ButtonAt(3, 4, 2, 0)}, {FocusOn(), ClickLine(3, 4, MBT_RIGHT, true)}},
      {"button 7 is left", {ButtonAt(5, 6, 7, 1)}, {FocusOn(), ClickLine(5, 6, MBT_LEFT, false)}},
      {"button -1 is left", {ButtonAt(5, 6, -1, 0)}, {FocusOn(), ClickLine(5, 6, MBT_LEFT, true)}},
      {"down 2 is a press", {ButtonAt(7, 8, 2, 2)}, {FocusOn(), ClickLine(7, 8, MBT_RIGHT, false)}},
      {"down 0xFF is a press", {ButtonAt(7, 8, 0, 0xFF)},
       {FocusOn(), ClickLine(7, 8, MBT_LEFT, false)}},
      {"press outside the view", {ButtonAt(-5, 1000, 0, 1)},
       {FocusOn(), ClickLine(-5, 1000, MBT_LEFT, false)}},
      {"move", {{web::Move, 30, 40, 2, 1}}, {MoveLine(30, 40)}},
      {"move to negative coordinates", {{web::Move, -3, -4, 0, 0}}, {MoveLine(-3, -4)}},
      {"wheel", {{web::Wheel, 3, -120, 1, 1}}, {WheelLine(3, -120)}},
      {"horizontal wheel", {{web::Wheel, -240, 0, 0, 0}}, {WheelLine(-240, 0)}},
      {"type 3", {{static_cast<web::MouseInputType>(3), 1, 2, 0, 1}}, {}},
      {"type 7", {{static_cast<web::MouseInputType>(7), 1, 2, 0, 1}}, {}},
      {"type 0", {{static_cast<web::MouseInputType>(0), 1, 2, 0, 1}}, {}},
      {"type -1", {{static_cast<web::MouseInputType>(-1), 1, 2, 0, 1}}, {}},
      {"two quick clicks",
       {ButtonAt(9, 9, 0, 1), ButtonAt(9, 9, 0, 0), ButtonAt(9, 9, 0, 1), ButtonAt(9, 9, 0, 0)},
       {FocusOn(), ClickLine(9, 9, MBT_LEFT, false), FocusOn(), ClickLine(9, 9, MBT_LEFT, true),
        FocusOn(), ClickLine(9, 9, MBT_LEFT, false), FocusOn(), ClickLine(9, 9, MBT_LEFT, true)}},
      {"a drag: press, move, release",
       {ButtonAt(1, 1, 0, 1), {web::Move, 5, 5, 0, 1}, ButtonAt(5, 5, 0, 0)},
       {FocusOn(), ClickLine(1, 1, MBT_LEFT, false), MoveLine(5, 5), FocusOn(),
        ClickLine(5, 5, MBT_LEFT, true)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scripted::ClearEvents();
    for (const web::MouseInput& record : c.records) SendMouse(record);
    EXPECT_EQ(DescribedInputEvents(), c.events);
  }
}

}  // namespace
}  // namespace webtest
