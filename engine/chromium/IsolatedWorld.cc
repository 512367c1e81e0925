#include "IsolatedWorld.h"

#include <utility>

namespace chromium {

IsolatedWorld::IsolatedWorld(std::string name, Sender send) : name_(std::move(name)), send_(std::move(send)) {}

void IsolatedWorld::Evaluate(const std::string& frameId, const std::string& expression, Answer answer) {
  auto known = contexts_.find(frameId);
  if (known == contexts_.end()) return CreateAndEvaluate(frameId, expression, std::move(answer));
  EvaluateIn(known->second.uniqueId, expression, [this, frameId, expression, answer](bool ok, const Json& result) {
    if (ok) return answer(true, result);
    // Gone with its document; the event that says so may still be on its way.
    CreateAndEvaluate(frameId, expression, answer);
  });
}

// The browser announces a context it makes for the world before it answers
// the request, and answers with the context that is already there when the
// frame's document has one. An answer naming a context never announced is
// not evaluated in: its number alone may be another context's.
void IsolatedWorld::CreateAndEvaluate(const std::string& frameId, const std::string& expression, Answer answer) {
  send_("Page.createIsolatedWorld", {{"frameId", frameId}, {"worldName", name_}},
        [this, frameId, expression, answer](bool ok, const Json& result) {
          auto known = contexts_.find(frameId);
          if (!ok || known == contexts_.end() || known->second.id != IntAt(result, "executionContextId")) {
            return answer(false, Json::object());
          }
          EvaluateIn(known->second.uniqueId, expression, answer);
        });
}

void IsolatedWorld::EvaluateIn(const std::string& uniqueId, const std::string& expression, Answer answer) {
  send_("Runtime.evaluate", {{"expression", expression}, {"uniqueContextId", uniqueId}, {"returnByValue", true}},
        std::move(answer));
}

void IsolatedWorld::OnPageEvent(const std::string& method, const Json& params) {
  if (method == "Runtime.executionContextCreated") return OnContextCreated(params);
  if (method == "Runtime.executionContextDestroyed") return OnContextDestroyed(params);
  if (method == "Runtime.executionContextsCleared") contexts_.clear();
}

void IsolatedWorld::OnContextCreated(const Json& params) {
  const Json& context = ObjectAt(params, "context");
  std::string frameId = StringAt(ObjectAt(context, "auxData"), "frameId");
  std::string uniqueId = StringAt(context, "uniqueId");
  if (StringAt(context, "name") != name_ || frameId.empty() || uniqueId.empty()) return;
  contexts_[frameId] = {IntAt(context, "id"), uniqueId};
}

void IsolatedWorld::OnContextDestroyed(const Json& params) {
  std::string uniqueId = StringAt(params, "executionContextUniqueId");
  for (auto it = contexts_.begin(); it != contexts_.end(); ++it) {
    if (it->second.uniqueId == uniqueId) {
      contexts_.erase(it);
      return;
    }
  }
}

}  // namespace chromium
