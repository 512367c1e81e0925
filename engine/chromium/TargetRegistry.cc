#include "TargetRegistry.h"

#include <cassert>
#include <vector>

#include "ChromiumBrowser.h"
#include "DevToolsClient.h"
#include "TaskThread.h"

namespace chromium {

TargetRegistry::TargetRegistry(DevToolsClient& client) : client_(client), popups_(client) {}

void TargetRegistry::Listen() {
  assert(OnUiThread());
  client_.SetEventHandler({}, [this](const std::string& method, const Json& params) {
    OnBrowserEvent(method, params);
  });
}

void TargetRegistry::Create(CefRefPtr<ChromiumBrowser> browser, const std::string& url, int width, int height) {
  assert(OnUiThread());
  browsers_[browser->GetIdentifier()] = browser;
  ++pendingCreates_;
  MakeTarget(browser, url, width, height);
}

// The target's first document is the browser's address (an empty one is
// about:blank), so its first paint is its page. An address the browser
// cannot make a target on gets one on about:blank, which a navigation to
// that address would have left showing.
void TargetRegistry::MakeTarget(CefRefPtr<ChromiumBrowser> browser, const std::string& url, int width,
                                int height) {
  Json params = {{"url", url}, {"width", width}, {"height", height}};
  client_.Send("Target.createTarget", params, {}, [this, browser, url, width, height](bool ok, const Json& result) {
    std::string targetId = StringAt(result, "targetId");
    if ((!ok || targetId.empty()) && !url.empty()) return MakeTarget(browser, {}, width, height);
    OnCreated(browser, ok, targetId);
  });
}

void TargetRegistry::OpenOwnPage(SessionHandler onSession) {
  assert(OnUiThread());
  ++pendingCreates_;
  client_.Send("Target.createTarget", {{"url", "about:blank"}}, {}, [this, onSession](bool ok, const Json& result) {
    --pendingCreates_;
    std::string targetId = StringAt(result, "targetId");
    if (!ok || targetId.empty()) {
      onSession({});
    } else {
      ownPages_[targetId] = onSession;
      auto waiting = unclaimed_.find(targetId);
      if (waiting != unclaimed_.end()) {
        std::string session = waiting->second;
        unclaimed_.erase(waiting);
        StartOwnPage(targetId, session);
      }
    }
    CloseStrangers();
  });
}

void TargetRegistry::StartOwnPage(const std::string& targetId, const std::string& session) {
  client_.Send("Runtime.runIfWaitingForDebugger", Json::object(), session);
  SessionHandler handler = ownPages_[targetId];  // a copy: it may open another
  handler(session);
}

// The page's user hears of its end before the page's commands fail, so
// that it does not send them to the same session again.
bool TargetRegistry::ForgetOwnPage(const std::string& targetId, const std::string& session) {
  auto own = ownPages_.find(targetId);
  if (own == ownPages_.end()) return false;
  SessionHandler handler = std::move(own->second);
  ownPages_.erase(own);
  handler({});
  if (!session.empty()) client_.ForgetSession(session);
  return true;
}

void TargetRegistry::OnCreated(CefRefPtr<ChromiumBrowser> browser, bool ok, const std::string& targetId) {
  --pendingCreates_;
  if (!ok || targetId.empty()) {
    browser->OnTargetLost();
  } else if (browser->closed()) {
    // Closed before its target existed: the target goes at once.
    unclaimed_.erase(targetId);
    CloseTarget(targetId);
  } else {
    byTarget_[targetId] = browser.get();
    // Known before the target runs: its main frame's id is the target's.
    popups_.AdmitFrame(targetId, browser->GetIdentifier());
    browser->OnTargetCreated(targetId);
    auto waiting = unclaimed_.find(targetId);
    if (waiting != unclaimed_.end()) {
      std::string session = waiting->second;
      unclaimed_.erase(waiting);
      browser->OnAttached(session);
    }
  }
  CloseStrangers();
}

void TargetRegistry::OnBrowserEvent(const std::string& method, const Json& params) {
  if (method == "Fetch.requestPaused") popups_.OnRequestPaused(params);
  if (method == "Target.attachedToTarget") OnAttached(params);
  if (method == "Target.detachedFromTarget") OnDetached(params);
}

void TargetRegistry::AdmitFrame(const std::string& frameId, int owner) {
  assert(OnUiThread());
  popups_.AdmitFrame(frameId, owner);
}

void TargetRegistry::ForgetFrame(const std::string& frameId) {
  assert(OnUiThread());
  popups_.ForgetFrame(frameId);
}

void TargetRegistry::OnAttached(const Json& params) {
  const Json& info = ObjectAt(params, "targetInfo");
  std::string targetId = StringAt(info, "targetId");
  std::string session = StringAt(params, "sessionId");
  if (targetId.empty() || session.empty()) return;
  if (StringAt(info, "type") != "page") {
    // Workers and the like: not ours to hold.
    client_.Send("Runtime.runIfWaitingForDebugger", Json::object(), session);
    client_.Send("Target.detachFromTarget", {{"sessionId", session}});
    return;
  }
  if (!StringAt(info, "openerId").empty()) {
    popups_.Refuse(targetId, session);
    return;
  }
  auto owner = byTarget_.find(targetId);
  if (owner != byTarget_.end()) {
    owner->second->OnAttached(session);
    return;
  }
  if (ownPages_.count(targetId)) {
    StartOwnPage(targetId, session);
    return;
  }
  // Ours whose creation has not been answered yet, or a stranger.
  unclaimed_[targetId] = session;
  CloseStrangers();
}

void TargetRegistry::CloseStrangers() {
  if (pendingCreates_ > 0) return;
  for (auto& [targetId, session] : unclaimed_) CloseTarget(targetId);
  unclaimed_.clear();
}

void TargetRegistry::CloseTarget(const std::string& targetId) {
  client_.Send("Target.closeTarget", {{"targetId", targetId}});
}

void TargetRegistry::OnDetached(const Json& params) {
  std::string targetId = StringAt(params, "targetId");
  popups_.OnDetached(targetId);
  if (ForgetOwnPage(targetId, StringAt(params, "sessionId"))) return;
  auto owner = byTarget_.find(targetId);
  if (owner == byTarget_.end()) return;
  // Keeps the browser alive while it finishes.
  CefRefPtr<ChromiumBrowser> browser = owner->second;
  browser->OnTargetLost();
}

void TargetRegistry::Forget(ChromiumBrowser* browser) {
  assert(OnUiThread());
  for (auto it = byTarget_.begin(); it != byTarget_.end();) {
    it = it->second == browser ? byTarget_.erase(it) : std::next(it);
  }
  popups_.ForgetOwner(browser->GetIdentifier());
  browsers_.erase(browser->GetIdentifier());
}

void TargetRegistry::CloseAll() {
  assert(OnUiThread());
  std::vector<CefRefPtr<ChromiumBrowser>> browsers;
  for (auto& [id, browser] : browsers_) browsers.push_back(browser);
  for (auto& browser : browsers) browser->CloseNow();
}

void TargetRegistry::OnDisconnected() {
  assert(OnUiThread());
  unclaimed_.clear();
  popups_.Reset();
  while (!ownPages_.empty()) ForgetOwnPage(ownPages_.begin()->first, {});
  // A browser that finishes closing here leaves browsers_.
  std::vector<CefRefPtr<ChromiumBrowser>> browsers;
  for (auto& [id, browser] : browsers_) browsers.push_back(browser);
  for (auto& browser : browsers) browser->OnDisconnected();
}

void TargetRegistry::Clear() {
  byTarget_.clear();
  popups_.Reset();
  unclaimed_.clear();
  ownPages_.clear();
  pendingCreates_ = 0;
  std::map<int, CefRefPtr<ChromiumBrowser>> browsers;
  browsers.swap(browsers_);
}

}  // namespace chromium
