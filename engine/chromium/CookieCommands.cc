/*
 * Commands pass through one queue in which sets and queries take turns as batches. Set and Query
 * wrap their arguments in a shared Command, Issue appends it, and SendWaiting sends from the front
 * while the kind allows. A set or query that is finished with, well or badly, ends in Answered,
 * which lowers the count and drains the queue again. A query may first park until OnPage brings a
 * session. Callbacks carry the run number they were made under, so Clear can disown them.
 */
#include "CookieCommands.h"

#include <cassert>
#include <utility>

#include "DevToolsClient.h"
#include "EngineLog.h"
#include "TaskThread.h"

namespace chromium {

namespace {

constexpr int kQueryAttempts = 2;


std::string Reason(const Json& error) {
  std::string message = StringAt(error, "message");
  return message.empty() ? "no answer" : message;
}

}  // namespace

CookieCommands::CookieCommands(DevToolsClient& client, PageOpener openPage)
    : client_(client), openPage_(std::move(openPage)) {}

void CookieCommands::Set(Json cookie) {
  Issue(std::make_shared<Command>(Command{Kind::Set, std::move(cookie), {}, {}}));
}

void CookieCommands::Query(const std::string& url, CookiesHandler onCookies) {
  Issue(std::make_shared<Command>(Command{Kind::Query, Json(), url, std::move(onCookies)}));
}

void CookieCommands::Issue(CommandRef command) {
  assert(OnUiThread());
  waiting_.push_back(std::move(command));
  SendWaiting();
}

void CookieCommands::SendWaiting() {
  // A send whose answer comes at once (a broken connection) lands here
  // again; the loop below goes on with what it changed.
  if (inSendWaiting_) return;
  inSendWaiting_ = true;
  // Sets A and B, query C, set D: A and B go out at once, C waits while either is unanswered, and
  // D waits behind C although sets are under way. Looking only at the front is what keeps the
  // order.
  while (!waiting_.empty() && (unanswered_ == 0 || waiting_.front()->kind == sending_)) {
    CommandRef command = std::move(waiting_.front());
    waiting_.pop_front();
    sending_ = command->kind;
    // Counted before sending, because a failed write answers inside the send and Answered would
    // otherwise take the count to -1.
    ++unanswered_;
    if (command->kind == Kind::Set) {
      SendSet(command);
    } else {
      SendQuery(command);
    }
  }
  inSendWaiting_ = false;
}

void CookieCommands::SendSet(const CommandRef& command) {
  client_.Send("Storage.setCookies", {{"cookies", Json::array({command->cookie})}}, {},
               [this, command, run = run_](bool ok, const Json& result) {
                 // Checked before anything else: after Clear the count starts from 0, and a late
                 // answer must not lower it.
                 if (run != run_) return;
                 if (!ok) {
                   // A deletion names the cookie's domain, not a URL.
                   std::string target = StringAt(command->cookie, "url", StringAt(command->cookie, "domain"));
                   EngineLog::Instance().Error("cookie " + StringAt(command->cookie, "name") + " for " + target +
                                               " not set: " + Reason(result));
                 }
                 Answered();
               });
}

void CookieCommands::SendQuery(const CommandRef& command) {
  if (session_.empty()) {
    // Parked before the page is asked for, so that a session delivered during that call finds the
    // command.
    awaitingPage_.push_back(command);
    OpenPage();
    return;
  }
  client_.Send("Network.getCookies", {{"urls", Json::array({command->url})}}, session_,
               [this, command, run = run_](bool ok, const Json& result) {
                 if (run == run_) OnQueryAnswer(command, ok, result);
               });
}

void CookieCommands::OnQueryAnswer(const CommandRef& command, bool ok, const Json& result) {
  // The first failure makes the count 1, below 2, and the query goes out again; the second makes
  // it 2 and is logged. A retry skips Answered, so the query stays counted and later sets keep
  // waiting. A page that did not open uses up an attempt as well.
  if (!ok && ++command->failures < kQueryAttempts) return SendQuery(command);
  if (ok) {
    command->onCookies(ArrayAt(result, "cookies"));
  } else {
    EngineLog::Instance().Error("cookies of " + command->url + " not read: " + Reason(result));
  }
  Answered();
}

void CookieCommands::Answered() {
  --unanswered_;
  SendWaiting();
}

void CookieCommands::OpenPage() {
  if (opening_) return;
  opening_ = true;
  openPage_([this, run = run_](const std::string& session) {
    if (run == run_) OnPage(session);
  });
}

void CookieCommands::OnPage(const std::string& session) {
  assert(OnUiThread());
  opening_ = false;
  session_ = session;
  std::vector<CommandRef> waiting;
  // Taken out first, since a retry in the loop may park its command in awaitingPage_ again.
  waiting.swap(awaitingPage_);
  for (const CommandRef& command : waiting) {
    if (session.empty()) {
      OnQueryAnswer(command, false, Json::object());
    } else {
      SendQuery(command);
    }
  }
}

void CookieCommands::Clear() {
  ++run_;
  waiting_.clear();
  unanswered_ = 0;
  inSendWaiting_ = false;
  session_.clear();
  opening_ = false;
  awaitingPage_.clear();
}

}  // namespace chromium
