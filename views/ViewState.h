#ifndef WEB_VIEWS_VIEWSTATE_H_
#define WEB_VIEWS_VIEWSTATE_H_

#include <cstdint>

namespace web {

// Where a view stands in its closing protocol.
enum ViewState : int32_t {
  Open = 0,
  Closing = 1,  // the blank page has been requested
  Closed = 2,   // the view is done with its browser
};

}  // namespace web

#endif  // WEB_VIEWS_VIEWSTATE_H_
