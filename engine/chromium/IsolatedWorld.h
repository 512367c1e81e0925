// A script world of the engine's own in the frames of one page. It shares
// the page's DOM but none of its scripts, so nothing the page defines or
// replaces (DOM methods, getters, built-in prototypes) changes what the
// engine's scripts answer.
//
// Each frame's context of the world is learnt from the page's context
// events and addressed by its unique id, which no other context of any
// renderer ever has: an evaluation never lands in a context that took the
// place of ours (a new document, or a new renderer that numbers its
// contexts afresh). A context that has gone answers with an error, and the
// world is asked for anew, once per evaluation.
//
// UI thread only, like the browser that owns it.
#ifndef WEB_ENGINE_CHROMIUM_ISOLATEDWORLD_H_
#define WEB_ENGINE_CHROMIUM_ISOLATEDWORLD_H_

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "Json.h"

namespace chromium {

class IsolatedWorld {
 public:
  // `ok` false: the browser answered with an error, or never will.
  using Answer = std::function<void(bool ok, const Json& result)>;
  // A command to the page's session.
  using Sender = std::function<void(const std::string& method, Json params, Answer answer)>;

  IsolatedWorld(std::string name, Sender send);

  // Runtime.evaluate's result for `expression` (its value by value) in the
  // world of frame `frameId`. `answer` is called once: by the first
  // evaluation that succeeds, or with false after at most three commands.
  void Evaluate(const std::string& frameId, const std::string& expression, Answer answer);
  // An event of the page's session; the context events are taken in.
  void OnPageEvent(const std::string& method, const Json& params);

 private:
  struct Context {
    int64_t id = 0;
    std::string uniqueId;
  };

  void CreateAndEvaluate(const std::string& frameId, const std::string& expression, Answer answer);
  void EvaluateIn(const std::string& uniqueId, const std::string& expression, Answer answer);
  void OnContextCreated(const Json& params);
  void OnContextDestroyed(const Json& params);

  const std::string name_;
  const Sender send_;
  // The world's live context in each frame, by frame id.
  std::map<std::string, Context> contexts_;
};

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_ISOLATEDWORLD_H_
