// The engine's cookie commands to the browser, kept in the order they were
// given. UI thread only, but Clear.
//
// The browser answers a set once its store holds the cookie, but it does
// not promise to apply a set before a query sent after it, nor the other
// way round. So:
//  1. A command is sent at once when no command of the other kind is
//     unanswered and none is waiting; otherwise it waits. Sets follow each
//     other on the wire, and so do queries.
//  2. When the last unanswered command has been answered, the waiting ones
//     are sent from the front, up to the first of the other kind.
//  3. A set goes to the browser's own session (Storage.setCookies). Which
//     cookies a URL gets only a page's session tells (Network.getCookies),
//     so a query goes to a blank page of the engine's own, opened for the
//     first query and again after it has gone.
//  4. A query that fails is sent once more. A second failure, like a set
//     that fails, is written to the engine's log; the query's handler then
//     hears nothing, since no answer is not an answer of no cookies.
#ifndef WEB_ENGINE_CHROMIUM_COOKIECOMMANDS_H_
#define WEB_ENGINE_CHROMIUM_COOKIECOMMANDS_H_

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Json.h"

namespace chromium {

class DevToolsClient;

class CookieCommands {
 public:
  // The protocol's cookies that a request to the queried URL sends, in the
  // browser's order.
  using CookiesHandler = std::function<void(const Json& cookies)>;
  // Hears the session of the page for queries once it runs, an empty one
  // when it could not be opened, and later an empty one when it has gone.
  using SessionHandler = std::function<void(const std::string& session)>;
  using PageOpener = std::function<void(SessionHandler onSession)>;

  CookieCommands(DevToolsClient& client, PageOpener openPage);

  // `cookie` is a protocol CookieParam.
  void Set(Json cookie);
  void Query(const std::string& url, CookiesHandler onCookies);
  // Host thread, once the engine threads have ended: forgets every command
  // and the page; answers still owed from before are ignored.
  void Clear();

 private:
  enum class Kind { Set, Query };
  struct Command {
    Kind kind;
    Json cookie;  // of a set
    std::string url;  // of a query
    CookiesHandler onCookies;
    int failures = 0;
  };
  using CommandRef = std::shared_ptr<Command>;

  void Issue(CommandRef command);
  void SendWaiting();
  void SendSet(const CommandRef& command);
  void SendQuery(const CommandRef& command);
  void OnQueryAnswer(const CommandRef& command, bool ok, const Json& result);
  void Answered();
  void OpenPage();
  void OnPage(const std::string& session);

  DevToolsClient& client_;
  const PageOpener openPage_;

  std::deque<CommandRef> waiting_;
  Kind sending_ = Kind::Set;  // the kind of the unanswered commands
  int unanswered_ = 0;
  bool inSendWaiting_ = false;  // an answer given during a send comes back here
  std::string session_;  // of the page for queries; empty while there is none
  bool opening_ = false;
  std::vector<CommandRef> awaitingPage_;
  uint64_t run_ = 0;  // of the engine; answers of an earlier run are ignored
};

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_COOKIECOMMANDS_H_
