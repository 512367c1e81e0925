// What becomes of each request that the browser pauses before sending it
// (interception on the browser's own session while popups are refused, so
// that nothing of a popup slips past it). A request of a frame that a view
// has reported goes on; one of a popup's frame fails; one of a frame nobody
// has reported yet waits for the report, so that a view's own load is never
// failed for coming early, and fails at the first request or report after
// it has waited kHoldBound: while it waits it loads nothing. A request
// without a frame (the browser's own) goes on. Every paused request is
// answered exactly once. UI thread only.
#ifndef WEB_ENGINE_CHROMIUM_REQUESTGATE_H_
#define WEB_ENGINE_CHROMIUM_REQUESTGATE_H_

#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace chromium {

class RequestGate {
 public:
  using Clock = std::chrono::steady_clock;
  // Lets the request go on (true) or fails it (false).
  using Answer = std::function<void(const std::string& requestId, bool proceed)>;

  // Far beyond the few milliseconds between a frame's first request and
  // its report; a request that waits this long belongs to no view.
  static constexpr std::chrono::seconds kHoldBound{5};

  explicit RequestGate(Answer answer) : answer_(std::move(answer)) {}

  // A paused request; answered now, or held until its frame is known.
  void OnPaused(const std::string& requestId, const std::string& frameId, Clock::time_point now);

  // `frameId` belongs to the view of browser `owner`.
  void Admit(const std::string& frameId, int owner, Clock::time_point now);
  // The frame is gone (its requests went with it).
  void Forget(const std::string& frameId);
  // The view of `owner` closed: none of its frames is a view's any more.
  void ForgetOwner(int owner);

  // Every request of `frameId` fails, from now until Unblock.
  void Block(const std::string& frameId, Clock::time_point now);
  void Unblock(const std::string& frameId);

  // The connection is gone: nothing can be answered any more.
  void Clear();

  size_t held() const { return held_.size(); }
  size_t known() const { return owners_.size() + blocked_.size(); }

 private:
  struct Held {
    std::string frameId;
    Clock::time_point since;
  };

  // Answers the held requests of `frameId`.
  void Release(const std::string& frameId, bool proceed);
  // Fails every request held since before `now - kHoldBound`.
  void FailOverdue(Clock::time_point now);
  void AnswerHeld(const std::function<bool(const Held&)>& which, bool proceed);

  Answer answer_;
  std::map<std::string, int> owners_;  // a view's frame -> its browser
  std::set<std::string> blocked_;      // popups' frames
  std::map<std::string, Held> held_;   // by request id
};

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_REQUESTGATE_H_
