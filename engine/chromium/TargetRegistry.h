// Which browser each page target of the browser process belongs to, and
// which frame each request belongs to. New targets arrive paused (automatic
// attachment with waitForDebuggerOnStart): one that we created joins its
// browser; a popup is let go and closed at once; any other page is closed
// while still paused; workers are let go. Every request of every page waits
// at the browser's own session (Fetch, enabled at start-up) until the gate
// lets it go: a popup's fail, so a popup never loads a byte, whether its
// session still exists or not. UI thread only.
#ifndef WEB_ENGINE_CHROMIUM_TARGETREGISTRY_H_
#define WEB_ENGINE_CHROMIUM_TARGETREGISTRY_H_

#include <map>
#include <set>
#include <string>

#include "ChromiumBrowser.h"
#include "Json.h"
#include "RequestGate.h"

namespace chromium {

class DevToolsClient;

class TargetRegistry {
 public:
  explicit TargetRegistry(DevToolsClient& client);

  // Starts listening to the browser's own events.
  void Listen();
  // Creates the page target of `browser` on `url`, paused until the
  // browser has configured it.
  void Create(CefRefPtr<ChromiumBrowser> browser, const std::string& url, int width, int height);
  // A frame of the page of browser `owner`, as its session reports it, and
  // its end.
  void AdmitFrame(const std::string& frameId, int owner);
  void ForgetFrame(const std::string& frameId);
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
  void OnRequestPaused(const Json& params);
  void AnswerRequest(const std::string& requestId, bool proceed);
  void OnAttached(const Json& params);
  void OnDetached(const Json& params);
  void OnCreated(CefRefPtr<ChromiumBrowser> browser, bool ok, const std::string& targetId);
  void CloseStrangers();
  void RefusePopup(const std::string& targetId, const std::string& session);
  void CloseTarget(const std::string& targetId);

  DevToolsClient& client_;
  std::map<int, CefRefPtr<ChromiumBrowser>> browsers_;  // by browser id
  std::map<std::string, ChromiumBrowser*> byTarget_;
  std::map<std::string, std::string> unclaimed_;  // target -> session, paused
  std::set<std::string> popups_;  // targets being closed
  int pendingCreates_ = 0;
  RequestGate gate_;
};

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_TARGETREGISTRY_H_
