/*
 * Ties the refusal of popups to one interception state: Off, Starting or On. Refuse blocks the
 * popup at the gate, then lets it go if interception is on, or else parks it in waiting_ until
 * Fetch.enable is answered. The gate's verdicts come back through Answer as Fetch commands. Once
 * popups_ and the gate's held requests are both empty, StopWhenIdle turns interception off.
 */
#include "PopupBlocker.h"

#include <cassert>

#include "DevToolsClient.h"
#include "TaskThread.h"

namespace chromium {

namespace {
RequestGate::Clock::time_point Now() { return RequestGate::Clock::now(); }
}  // namespace

PopupBlocker::PopupBlocker(DevToolsClient& client)
    : client_(client), gate_([this](const std::string& requestId, bool proceed) { Answer(requestId, proceed); }) {}

void PopupBlocker::Refuse(const std::string& targetId, const std::string& session) {
  assert(OnUiThread());
  popups_.insert(targetId);
  // Blocked before anything lets the popup run, so that its first request already finds its frame
  // refused. The target's id stands for its main frame's id here.
  gate_.Block(targetId, Now());
  if (interception_ == Interception::On) return LetGo(targetId, session);
  waiting_[targetId] = session;
  // One Fetch.enable serves all that wait: two popups arriving before its answer make two entries
  // in waiting_ but send one command.
  if (interception_ == Interception::Starting) return;
  interception_ = Interception::Starting;
  StartInterception([this](bool ok) { OnInterceptionStarted(ok); });
}

void PopupBlocker::CheckInterception(std::function<void(bool ok)> done) {
  assert(OnUiThread());
  StartInterception([this, done](bool ok) {
    if (ok) client_.Send("Fetch.disable", Json::object());
    done(ok);
  });
}

void PopupBlocker::StartInterception(std::function<void(bool ok)> started) {
  Json everything = {{"patterns", Json::array({{{"urlPattern", "*"}}})}};
  client_.Send("Fetch.enable", everything, {}, [started](bool ok, const Json&) { started(ok); });
}

// A popup that cannot be let go safely is closed still paused: it never
// runs, and neither does its opener again.
void PopupBlocker::OnInterceptionStarted(bool ok) {
  interception_ = ok ? Interception::On : Interception::Off;
  std::map<std::string, std::string> waiting;
  waiting.swap(waiting_);
  for (auto& [targetId, session] : waiting) ok ? LetGo(targetId, session) : Close(targetId);
  // The last popup may have detached while interception was still Starting, when StopWhenIdle does
  // nothing; without this second look interception would stay on.
  StopWhenIdle();
}

// Closed at once, so that its opener cannot script it for long; whatever it
// asks for meanwhile fails at the gate.
void PopupBlocker::LetGo(const std::string& targetId, const std::string& session) {
  client_.Send("Runtime.runIfWaitingForDebugger", Json::object(), session);
  Close(targetId);
}

void PopupBlocker::Close(const std::string& targetId) {
  client_.Send("Target.closeTarget", {{"targetId", targetId}});
}

void PopupBlocker::OnDetached(const std::string& targetId) {
  assert(OnUiThread());
  // A popup that goes while interception is starting must not be let go or closed when the answer
  // comes.
  waiting_.erase(targetId);
  if (!popups_.erase(targetId)) return;
  gate_.Unblock(targetId);
  StopWhenIdle();
}

void PopupBlocker::OnRequestPaused(const Json& params) {
  assert(OnUiThread());
  std::string requestId = StringAt(params, "requestId");
  if (requestId.empty()) return;
  gate_.OnPaused(requestId, StringAt(params, "frameId"), Now());
  // Even a new request can empty the gate, since OnPaused first fails the overdue ones and may
  // answer this one at once.
  StopWhenIdle();
}

void PopupBlocker::Answer(const std::string& requestId, bool proceed) {
  if (proceed) return client_.Send("Fetch.continueRequest", {{"requestId", requestId}});
  client_.Send("Fetch.failRequest", {{"requestId", requestId}, {"errorReason", "BlockedByClient"}});
}

void PopupBlocker::StopWhenIdle() {
  if (interception_ != Interception::On || !popups_.empty() || gate_.held() > 0) return;
  interception_ = Interception::Off;
  client_.Send("Fetch.disable", Json::object());
}

void PopupBlocker::AdmitFrame(const std::string& frameId, int owner) {
  assert(OnUiThread());
  gate_.Admit(frameId, owner, Now());
  StopWhenIdle();
}

void PopupBlocker::ForgetFrame(const std::string& frameId) {
  assert(OnUiThread());
  gate_.Forget(frameId);
}

void PopupBlocker::ForgetOwner(int owner) {
  assert(OnUiThread());
  gate_.ForgetOwner(owner);
}

void PopupBlocker::Reset() {
  interception_ = Interception::Off;
  popups_.clear();
  waiting_.clear();
  gate_.Clear();
}

}  // namespace chromium
