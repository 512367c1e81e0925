#ifndef WEB_WEBINTERFACE_H_
#define WEB_WEBINTERFACE_H_

#include <functional>

#include "web/Input.h"
#include "web/LogSink.h"
#include "web/ViewDesc.h"
#include "web/ViewListener.h"

namespace web {

// Receives one cookie as (name, value), UTF-8, on the engine's IO thread.
typedef std::function<void(const char* name, const char* value)> CookieCallback;

// The host's handle on the library. Every operation runs on the caller's
// thread, takes no lock and must not overlap another call of any
// WebInterface of the process. Failures are results (false, -1) or silent
// no-operations; nothing is thrown. The host ends the object with delete.
class WebInterface {
 public:
  virtual ~WebInterface() {}
  // Installs `sink` (or none, for null) for every WebInterface of the process.
  virtual void SetLogSink(LogSink* sink) = 0;
  // Starts the engine from `engineDir`; the engine's verdict.
  virtual bool Startup(const char* engineDir) = 0;
  // Closes every view, waits at most about 5 s for closing ones, stops the
  // engine and frees the engine libraries. Like CloseView, it first waits
  // until the listener calls of the open views that are running on the
  // engine's threads have returned.
  virtual void Shutdown() = 0;
  // Forgets the views that have finished closing.
  virtual void PurgeClosedViews() = 0;
  // The new view's id (1 or more), or -1 when the engine refuses it.
  // `listener` is borrowed and may be null.
  virtual int CreateView(const ViewDesc* desc, ViewListener* listener) = 0;
  // Starts the close; the listener hears nothing more once this returns.
  // To keep that promise it waits until the view's listener calls running
  // on the engine's threads have returned, so a listener must never wait
  // for the host's thread (for a lock the host holds while it closes views,
  // or for an answer of the host's message loop): that call and this close
  // would wait for each other for good. A listener may close its own view
  // from inside a call; that close does not wait for the call it is made
  // from.
  virtual void CloseView(int id) = 0;
  // Copies the view's description; false for an id of no open view.
  virtual bool GetViewInfo(int id, ViewDesc* out) = 0;
  virtual void Navigate(int id, const char* url) = 0;
  virtual void SendMouseEvent(int id, const MouseInput* input) = 0;
  virtual void SendKeyEvent(int id, const KeyInput* input) = 0;
  // Reports the cookies of `url` whose names are among `names` (all, when
  // count < 1) to `callback` on the engine's IO thread.
  virtual void GetCookies(const char* url, const char** names, int count, CookieCallback callback,
                          bool includeHttpOnly) = 0;
  // Sets a session cookie for `url`'s host, on the engine's IO thread.
  virtual void SetCookie(const char* url, const char* name, const char* value,
                         const char* path) = 0;
};

}  // namespace web

#endif  // WEB_WEBINTERFACE_H_
