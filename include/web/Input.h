#ifndef WEB_INPUT_H_
#define WEB_INPUT_H_

#include <cstddef>
#include <cstdint>

namespace web {

// A Windows keyboard message as the host's window received it.
struct KeyInput {
  uint32_t message;
  uint32_t wParam;
  int32_t lParam;
};

enum MouseInputType : int32_t {
  Button = 4,
  Move = 5,
  Wheel = 6,
};

struct MouseInput {
  MouseInputType type;
  int32_t x;       // Button, Move: position in the view; Wheel: horizontal delta
  int32_t y;       // Button, Move: position in the view; Wheel: vertical delta
  int32_t button;  // Button: 0 left, 1 middle, 2 right
  uint8_t down;    // Button: nonzero when pressed
};

static_assert(sizeof(KeyInput) == 12 && offsetof(KeyInput, wParam) == 4 &&
                  offsetof(KeyInput, lParam) == 8,
              "KeyInput is a 12-byte record");
static_assert(sizeof(MouseInputType) == 4, "MouseInputType is 32-bit");
static_assert(offsetof(MouseInput, x) == 4 && offsetof(MouseInput, y) == 8 &&
                  offsetof(MouseInput, button) == 12 && offsetof(MouseInput, down) == 16,
              "MouseInput field offsets");

}  // namespace web

#endif  // WEB_INPUT_H_
