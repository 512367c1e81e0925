// Commands and their answers, and events routed by session. Everything here
// runs on the engine's UI thread: the reader thread hands each message over
// by a posted task, so the protocol state needs no lock.
#ifndef WEB_ENGINE_CHROMIUM_DEVTOOLSCLIENT_H_
#define WEB_ENGINE_CHROMIUM_DEVTOOLSCLIENT_H_

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "Json.h"

namespace chromium {

class DevToolsPipe;

class DevToolsClient {
 public:
  // `ok` false: the browser answered with an error, or never will; then
  // `result` is the answer's error ({code, message}), or empty.
  using ResponseHandler = std::function<void(bool ok, const Json& result)>;
  using EventHandler = std::function<void(const std::string& method, const Json& params)>;

  explicit DevToolsClient(DevToolsPipe& pipe) : pipe_(pipe) {}

  // A command to the browser (empty session) or to a page session.
  void Send(const std::string& method, Json params, const std::string& session = {},
            ResponseHandler onResponse = {});
  // Events of `session`; the empty session is the browser's own.
  void SetEventHandler(const std::string& session, EventHandler handler);
  // The session is gone: no more events, and its waiting commands fail now.
  void ForgetSession(const std::string& session);
  // One message from the browser; anything unexpected is ignored.
  void Dispatch(const Json& message);
  // The connection is gone: every waiting command fails now.
  void FailPending();

 private:
  DevToolsPipe& pipe_;
  int64_t lastId_ = 0;
  struct Pending {
    std::string session;
    ResponseHandler onResponse;
  };
  std::map<int64_t, Pending> pending_;
  std::map<std::string, EventHandler> eventHandlers_;
};

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_DEVTOOLSCLIENT_H_
