#include "DevToolsClient.h"

#include <cassert>

#include "DevToolsPipe.h"
#include "TaskThread.h"

namespace chromium {

namespace {
bool OnUiThread() { return CurrentEngineThread() == TID_UI; }
}  // namespace

void DevToolsClient::Send(const std::string& method, Json params, const std::string& session,
                          ResponseHandler onResponse) {
  assert(OnUiThread());
  Json message = {{"id", ++lastId_}, {"method", method}, {"params", std::move(params)}};
  if (!session.empty()) message["sessionId"] = session;
  if (!pipe_.Write(message)) {
    if (onResponse) onResponse(false, Json::object());
    return;
  }
  if (onResponse) pending_.emplace(lastId_, std::move(onResponse));
}

void DevToolsClient::SetEventHandler(const std::string& session, EventHandler handler) {
  assert(OnUiThread());
  eventHandlers_[session] = std::move(handler);
}

void DevToolsClient::RemoveEventHandler(const std::string& session) {
  assert(OnUiThread());
  eventHandlers_.erase(session);
}

void DevToolsClient::Dispatch(const Json& message) {
  assert(OnUiThread());
  if (Has(message, "id")) {
    auto it = pending_.find(IntAt(message, "id", -1));
    if (it == pending_.end()) return;
    ResponseHandler handler = std::move(it->second);
    pending_.erase(it);
    handler(!Has(message, "error"), ObjectAt(message, "result"));
    return;
  }
  std::string method = StringAt(message, "method");
  if (method.empty()) return;
  auto it = eventHandlers_.find(StringAt(message, "sessionId"));
  if (it == eventHandlers_.end()) return;
  // A copy: the handler may remove itself.
  EventHandler handler = it->second;
  handler(method, ObjectAt(message, "params"));
}

void DevToolsClient::FailPending() {
  assert(OnUiThread());
  std::map<int64_t, ResponseHandler> pending;
  pending.swap(pending_);
  for (auto& [id, handler] : pending) handler(false, Json::object());
}

}  // namespace chromium
