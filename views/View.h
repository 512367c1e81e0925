#ifndef WEB_VIEWS_VIEW_H_
#define WEB_VIEWS_VIEW_H_

#include <atomic>
#include <memory>
#include <mutex>

#include "include/cef_browser.h"
#include "include/cef_render_handler.h"
#include "ListenerCall.h"
#include "ViewState.h"
#include "web/Input.h"
#include "web/ViewDesc.h"
#include "web/ViewListener.h"

namespace web {

class BrowserHandler;

// One view: the host's description and listener joined to the engine's
// browser and the view's engine client.
//
// Closing protocol (each view runs it once):
//  1. View::Close (host thread, from CloseView or Shutdown) clears the
//     listener and waits until no listener call of this view is running on
//     another thread. With a browser, the state becomes Closing and the main
//     frame is asked for "about:blank"; without one, the state becomes Closed.
//     A second Close, from a listener call that the first waits for, does
//     nothing.
//  2. The next load end of any frame (engine UI thread) calls
//     View::FinishClose: the browser is asked to close, the state becomes
//     Closed, and the view drops its browser and its handler.
//  3. The engine then calls DoClose and OnBeforeClose, which clears the
//     browser if the view still holds one.
//  4. PurgeClosedViews (host thread) forgets views found Closed.
// A browser that arrives for a view already Closed (closed before its
// browser existed) is stored and at once asked to close; the view stays
// Closed, and step 3 clears the browser. One that arrives once the view is
// purged is asked to close by the handler.
class View {
 public:
  // Host thread.
  View(const ViewDesc& desc, ViewListener* listener);
  // Any thread: whoever drops the last reference. Later listener calls
  // through the shared guard find no listener, even without a Close.
  ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // Host thread, before the browser is requested.
  void SetHandler(CefRefPtr<BrowserHandler> handler);
  void SetId(int id) { id_ = id; }
  int GetId() const { return id_; }
  const ViewDesc& GetDesc() const { return desc_; }

  // Engine UI thread: stores the view's new browser, and asks it at once to
  // close when the view is already Closed. Any thread may meanwhile take
  // the browser with GetBrowser.
  void AttachBrowser(CefRefPtr<CefBrowser> browser);
  // Engine UI thread: the view holds no browser any more.
  void ClearBrowser();
  // Any thread: a reference of the caller's own to the current browser.
  CefRefPtr<CefBrowser> GetBrowser() const;
  // Engine UI thread: the browser's identifier, 0 without a browser.
  int GetBrowserId() const;

  // Any engine thread: the listener for one call, empty once the view is
  // closing. Hold it only for the length of the call.
  ListenerCalls::Scope GetListener() { return ListenerCalls::Scope(*listenerCalls_); }
  // Host thread, before the view is shared: the guard of the listener calls,
  // for a handler that calls the listener without reaching the view.
  std::shared_ptr<ListenerCalls> GetListenerCalls() const { return listenerCalls_; }

  bool IsClosing() const { return state_.load() == Closing; }
  bool IsClosed() const { return state_.load() == Closed; }
  ViewState GetState() const { return static_cast<ViewState>(state_.load()); }

  // Host thread, or an engine thread inside a listener call that closes a
  // view: the close runs once, and any later call returns at once.
  void Close();
  // Whether Close has been called: the view's close is under way or done.
  bool IsCloseStarted() const { return closeStarted_.load(); }
  // Engine UI thread, while the view is closing.
  void FinishClose();

  // Engine UI thread: {0, 0, width, height} of the description.
  void GetViewRect(CefRect& rect) const;

  // Engine IO thread (popups) and host thread (UTF-8 form).
  void LoadURL(const CefString& url);
  void LoadURL(const char* url);

  // Engine threads: pass an event on to the listener, if any.
  void NotifyAddressChange(const CefString& url);
  void NotifyFrameText(const CefString& text);

  // Host thread: keyboard and mouse input for the browser.
  void SendKeyEvent(const KeyInput* input);
  void SendMouseEvent(const MouseInput* input);

 private:
  // Without a browser: stores Closed, under the browser's lock.
  bool CloseWithoutBrowser();
  // Stores `browser`, referenced before the old one is released, and says
  // whether the view was Closed then; under the browser's lock.
  bool ReplaceBrowser(CefRefPtr<CefBrowser> browser);

  // Set before the view is shared; read from any thread.
  const ViewDesc desc_;

  // Set on the host thread before the browser is requested; released on the
  // engine UI thread by FinishClose, or at destruction.
  CefRefPtr<BrowserHandler> handler_;

  // Replaced on the engine UI thread, taken on any thread; guarded by
  // browserMutex_, which is held only to copy or swap the reference, and
  // while Close decides between Closing and Closed, so that a browser
  // attached meanwhile either is seen by Close or sees Closed.
  mutable std::mutex browserMutex_;
  CefRefPtr<CefBrowser> browser_;

  // Set before the view is shared, and shared with the view's handler, which
  // may outlive the view. Read on engine threads, cleared by Close or at
  // destruction.
  const std::shared_ptr<ListenerCalls> listenerCalls_;

  // Written by both sides, always atomically.
  std::atomic<int32_t> state_;

  // Set once, by the first Close.
  std::atomic<bool> closeStarted_{false};

  // Host thread only.
  int id_ = -1;
};

}  // namespace web

#endif  // WEB_VIEWS_VIEW_H_
