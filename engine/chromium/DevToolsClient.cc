/*
 * Pairs commands with their answers by number and hands events to their session's handler. Send
 * files the response handler under a fresh id, and Dispatch, ForgetSession or FailPending later
 * takes it out and calls it. A handler leaves the table before it runs, so it is called at most
 * once and may itself send commands.
 */
#include "DevToolsClient.h"

#include <cassert>
#include <vector>

#include "DevToolsPipe.h"
#include "TaskThread.h"

namespace chromium {

void DevToolsClient::Send(const std::string& method, Json params, const std::string& session,
                          ResponseHandler onResponse) {
  assert(OnUiThread());
  Json message = {{"id", ++lastId_}, {"method", method}, {"params", std::move(params)}};
  if (!session.empty()) message["sessionId"] = session;
  if (!pipe_.Write(message)) {
    // This runs before Send returns, so a caller must have its own state in order before sending.
    if (onResponse) onResponse(false, Json::object());
    return;
  }
  if (onResponse) pending_.emplace(lastId_, Pending{session, std::move(onResponse)});
}

void DevToolsClient::SetEventHandler(const std::string& session, EventHandler handler) {
  assert(OnUiThread());
  eventHandlers_[session] = std::move(handler);
}

void DevToolsClient::Dispatch(const Json& message) {
  assert(OnUiThread());
  if (Has(message, "id")) {
    // Ids start at 1, so the fallback -1 matches nothing. Answers to commands sent without a
    // handler end here too, as those were never filed.
    auto it = pending_.find(IntAt(message, "id", -1));
    if (it == pending_.end()) return;
    ResponseHandler handler = std::move(it->second.onResponse);
    pending_.erase(it);
    bool ok = !Has(message, "error");
    handler(ok, ObjectAt(message, ok ? "result" : "error"));
    return;
  }
  std::string method = StringAt(message, "method");
  if (method.empty()) return;
  // An event without a session id looks up the empty key, which is the browser's own handler.
  auto it = eventHandlers_.find(StringAt(message, "sessionId"));
  if (it == eventHandlers_.end()) return;
  // A copy: the handler may remove itself.
  EventHandler handler = it->second;
  handler(method, ObjectAt(message, "params"));
}

void DevToolsClient::ForgetSession(const std::string& session) {
  assert(OnUiThread());
  eventHandlers_.erase(session);
  std::vector<ResponseHandler> owed;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->second.session != session) {
      ++it;
      continue;
    }
    owed.push_back(std::move(it->second.onResponse));
    it = pending_.erase(it);
  }
  // Handlers may send commands of their own: the table is settled first.
  for (ResponseHandler& handler : owed) handler(false, Json::object());
}

void DevToolsClient::FailPending() {
  assert(OnUiThread());
  std::map<int64_t, Pending> pending;
  // Commands that the handlers send go into the now empty table, so this loop neither fails them
  // nor has its iteration disturbed. The map's order fails the old ones in the order they were
  // sent.
  pending.swap(pending_);
  for (auto& [id, entry] : pending) entry.onResponse(false, Json::object());
}

}  // namespace chromium
