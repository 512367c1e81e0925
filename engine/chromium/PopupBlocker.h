// Refuses popups so that none ever loads a byte. A popup arrives paused,
// and so does its opener, which shares its renderer. While a popup is being
// refused, every request of every page waits at the browser's own session
// (Fetch), where the gate decides it, so that nothing of the popup gets
// past, whatever becomes of the popup's own session; interception is on
// only then, since it slows every request of every page. A popup is let go
// (its opener runs on) only once interception is in place, and closed at
// once; interception goes off again once every popup is gone and no
// request waits any more. UI thread only.
#ifndef WEB_ENGINE_CHROMIUM_POPUPBLOCKER_H_
#define WEB_ENGINE_CHROMIUM_POPUPBLOCKER_H_

#include <functional>
#include <map>
#include <set>
#include <string>

#include "Json.h"
#include "RequestGate.h"

namespace chromium {

class DevToolsClient;

class PopupBlocker {
 public:
  explicit PopupBlocker(DevToolsClient& client);

  // Whether the browser intercepts requests as refusing popups needs (at
  // start-up, interception off again after it): `done` hears it.
  void CheckInterception(std::function<void(bool ok)> done);

  // A new popup target, still paused.
  void Refuse(const std::string& targetId, const std::string& session);
  // A target is gone, a popup's or any other.
  void OnDetached(const std::string& targetId);
  // Fetch.requestPaused of the browser's own session.
  void OnRequestPaused(const Json& params);

  // The frames of views, whose requests go on.
  void AdmitFrame(const std::string& frameId, int owner);
  void ForgetFrame(const std::string& frameId);
  void ForgetOwner(int owner);

  // The connection is gone: nothing is refused or intercepted any more.
  void Reset();

 private:
  enum class Interception { Off, Starting, On };

  void StartInterception(std::function<void(bool ok)> started);
  void OnInterceptionStarted(bool ok);
  void LetGo(const std::string& targetId, const std::string& session);
  void Close(const std::string& targetId);
  void StopWhenIdle();
  void Answer(const std::string& requestId, bool proceed);

  DevToolsClient& client_;
  RequestGate gate_;
  Interception interception_ = Interception::Off;
  std::set<std::string> popups_;                // until they are gone
  std::map<std::string, std::string> waiting_;  // paused until interception is on: target -> session
};

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_POPUPBLOCKER_H_
