#ifndef WEB_VIEWDESC_H_
#define WEB_VIEWDESC_H_

#include <cstddef>
#include <cstdint>

namespace web {

// A view's description as the host gives it: 524 bytes without gaps.
struct ViewDesc {
  int32_t width;
  int32_t height;
  uint8_t transparent;  // nonzero: the page is painted on a transparent background
  char url[515];        // UTF-8, NUL-terminated inside the field
};

static_assert(sizeof(ViewDesc) == 524, "ViewDesc is a 524-byte record");
static_assert(offsetof(ViewDesc, transparent) == 8 && offsetof(ViewDesc, url) == 9,
              "ViewDesc field offsets");

}  // namespace web

#endif  // WEB_VIEWDESC_H_
