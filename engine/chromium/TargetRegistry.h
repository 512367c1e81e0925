// Which browser each page target of the browser process belongs to. New
// targets arrive paused (automatic attachment with waitForDebuggerOnStart):
// one that we created joins its browser; a popup is refused (PopupBlocker),
// so it never loads a byte; a page of the engine's own runs blank; any other
// page is closed while still paused; workers are let go. UI thread only.
#ifndef WEB_ENGINE_CHROMIUM_TARGETREGISTRY_H_
#define WEB_ENGINE_CHROMIUM_TARGETREGISTRY_H_

#include <functional>
#include <map>
#include <string>

#include "ChromiumBrowser.h"
#include "Json.h"
#include "PopupBlocker.h"

namespace chromium {

class DevToolsClient;

class TargetRegistry {
 public:
  // Hears a page's session, or an empty one.
  using SessionHandler = std::function<void(const std::string& session)>;

  explicit TargetRegistry(DevToolsClient& client);

  // Starts listening to the browser's own events.
  void Listen();
  // Whether the browser can refuse popups: `done` hears it.
  void CheckPopupBlocking(std::function<void(bool ok)> done) { popups_.CheckInterception(std::move(done)); }
  // Creates the page target of `browser` on `url`, paused until the
  // browser has configured it.
  void Create(CefRefPtr<ChromiumBrowser> browser, const std::string& url, int width, int height);
  // A frame of the page of browser `owner`, as its session reports it, and
  // its end: its requests go on while popups are refused.
  void AdmitFrame(const std::string& frameId, int owner);
  void ForgetFrame(const std::string& frameId);
  // Opens a blank page of the engine's own that no browser shows, for
  // commands that only a page's session takes. `onSession` hears its
  // session once it runs, or an empty one when it could not be opened; and
  // when it has gone, an empty one before its commands fail.
  void OpenOwnPage(SessionHandler onSession);
  // The browser's target is gone: forget it.
  void Forget(ChromiumBrowser* browser);
  // Closes every browser at once (shut-down).
  void CloseAll();
  void OnDisconnected();
  // Host thread, once the engine threads have ended.
  void Clear();

 private:
  void MakeTarget(CefRefPtr<ChromiumBrowser> browser, const std::string& url, int width, int height);
  void OnBrowserEvent(const std::string& method, const Json& params);
  void OnAttached(const Json& params);
  void OnDetached(const Json& params);
  void OnCreated(CefRefPtr<ChromiumBrowser> browser, bool ok, const std::string& targetId);
  void CloseStrangers();
  void StartOwnPage(const std::string& targetId, const std::string& session);
  bool ForgetOwnPage(const std::string& targetId, const std::string& session);
  void CloseTarget(const std::string& targetId);

  DevToolsClient& client_;
  std::map<int, CefRefPtr<ChromiumBrowser>> browsers_;  // by browser id
  std::map<std::string, ChromiumBrowser*> byTarget_;
  std::map<std::string, std::string> unclaimed_;  // target -> session, paused
  std::map<std::string, SessionHandler> ownPages_;  // by target
  int pendingCreates_ = 0;
  PopupBlocker popups_;
};

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_TARGETREGISTRY_H_
