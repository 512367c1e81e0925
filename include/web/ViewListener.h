#ifndef WEB_VIEWLISTENER_H_
#define WEB_VIEWLISTENER_H_

#include "platform/Win32Api.h"

namespace web {

// What a view tells its host. The library calls it on the engine's threads,
// never on the host's; every pointer it passes is valid only during the call.
// After CloseView or Shutdown returns, no call for the views it closed is
// running or will start: both wait for the calls under way on the engine's
// threads. A call must therefore never wait for the host's thread (for a
// lock the host holds while it closes views, or for an answer of the host's
// message loop), or the call and the close wait for each other for good.
class ViewListener {
 public:
  // The host's own; the library never calls it.
  virtual ~ViewListener() {}
  // width x height BGRA pixels, rows from the top. Engine UI thread.
  virtual void OnPaint(const void* buffer, int width, int height) = 0;
  // The plain text of a frame whose load ended, UTF-8. Engine thread.
  virtual void OnFrameText(const char* text) = 0;
  // The main frame's new address, UTF-8. Engine UI thread.
  virtual void OnAddressChange(const char* url) = 0;
  // The engine's cursor handle, unchanged. Engine UI thread.
  virtual void OnCursorChange(HCURSOR cursor) = 0;
  // A page asks for a popup of `url` (UTF-8); true when the host handled it,
  // false to load it in the view itself. Engine IO thread.
  virtual bool OnPopup(const char* url) = 0;
};

}  // namespace web

#endif  // WEB_VIEWLISTENER_H_
