// Which browser each page target of the browser process belongs to. New
// targets arrive paused (automatic attachment with waitForDebuggerOnStart):
// one that we created joins its browser; any other page (a popup, whoever
// opened it) is closed before it has run a script or loaded a byte; workers
// are let go. UI thread only.
#ifndef WEB_ENGINE_CHROMIUM_TARGETREGISTRY_H_
#define WEB_ENGINE_CHROMIUM_TARGETREGISTRY_H_

#include <map>
#include <string>

#include "Json.h"
#include "include/cef_base.h"

namespace chromium {

class ChromiumBrowser;
class DevToolsClient;

class TargetRegistry {
 public:
  explicit TargetRegistry(DevToolsClient& client) : client_(client) {}

  // Starts listening to the browser's own events.
  void Listen();
  // Creates the page target of `browser`.
  void Create(CefRefPtr<ChromiumBrowser> browser, int width, int height);
  // The browser's target is gone: forget it.
  void Forget(ChromiumBrowser* browser);
  // Closes every browser at once (shut-down).
  void CloseAll();
  void OnDisconnected();
  // Host thread, once the engine threads have ended.
  void Clear();

 private:
  void OnBrowserEvent(const std::string& method, const Json& params);
  void OnAttached(const Json& params);
  void OnDetached(const Json& params);
  void OnCreated(CefRefPtr<ChromiumBrowser> browser, bool ok, const std::string& targetId);
  void CloseStrangers();
  void CloseTarget(const std::string& targetId);

  DevToolsClient& client_;
  std::map<int, CefRefPtr<ChromiumBrowser>> browsers_;  // by browser id
  std::map<std::string, ChromiumBrowser*> byTarget_;
  std::map<std::string, std::string> unclaimed_;  // target -> session, paused
  int pendingCreates_ = 0;
};

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_TARGETREGISTRY_H_
