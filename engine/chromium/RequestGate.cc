/*
 * Decides paused requests by their frame: owners_ lets them go on, blocked_ fails them, and a
 * frame in neither has them kept in held_ until Admit or Block settles it. No timer runs; the time
 * handed to OnPaused, Admit and Block is what makes held requests expire.
 */
#include "RequestGate.h"

#include <cassert>
#include <vector>

#include "TaskThread.h"

namespace chromium {

void RequestGate::OnPaused(const std::string& requestId, const std::string& frameId, Clock::time_point now) {
  assert(OnUiThread());
  FailOverdue(now);
  if (frameId.empty() || owners_.count(frameId)) return answer_(requestId, true);
  if (blocked_.count(frameId)) return answer_(requestId, false);
  held_[requestId] = {frameId, now};
}

void RequestGate::Admit(const std::string& frameId, int owner, Clock::time_point now) {
  assert(OnUiThread());
  // Expiry comes first, so a request that has waited too long fails even if this report names its
  // frame.
  FailOverdue(now);
  // A block outlasts a view's report; with the erase in Block, this keeps a frame from being in
  // both tables.
  if (frameId.empty() || blocked_.count(frameId)) return;
  owners_[frameId] = owner;
  Release(frameId, true);
}

void RequestGate::Forget(const std::string& frameId) {
  assert(OnUiThread());
  owners_.erase(frameId);
}

void RequestGate::ForgetOwner(int owner) {
  assert(OnUiThread());
  for (auto it = owners_.begin(); it != owners_.end();) {
    it = it->second == owner ? owners_.erase(it) : std::next(it);
  }
}

void RequestGate::Block(const std::string& frameId, Clock::time_point now) {
  assert(OnUiThread());
  FailOverdue(now);
  owners_.erase(frameId);
  blocked_.insert(frameId);
  Release(frameId, false);
}

void RequestGate::Unblock(const std::string& frameId) {
  assert(OnUiThread());
  blocked_.erase(frameId);
}

void RequestGate::Clear() {
  owners_.clear();
  blocked_.clear();
  held_.clear();
}

void RequestGate::Release(const std::string& frameId, bool proceed) {
  AnswerHeld([&](const Held& held) { return held.frameId == frameId; }, proceed);
}

void RequestGate::FailOverdue(Clock::time_point now) {
  // The bound itself counts as overdue: a request held since second 10 stays at 14.9 and fails at
  // 15.
  AnswerHeld([&](const Held& held) { return now - held.since >= kHoldBound; }, false);
}

void RequestGate::AnswerHeld(const std::function<bool(const Held&)>& which, bool proceed) {
  std::vector<std::string> answered;
  for (auto it = held_.begin(); it != held_.end();) {
    if (!which(it->second)) {
      ++it;
      continue;
    }
    answered.push_back(it->first);
    it = held_.erase(it);
  }
  // The table is settled before any answer goes out.
  for (const std::string& requestId : answered) answer_(requestId, proceed);
}

}  // namespace chromium
