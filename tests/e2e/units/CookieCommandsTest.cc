// The order of the engine's cookie commands, and what becomes of a failed
// one, over the protocol connection with the test playing the browser: it
// reads what the engine writes on the socket and gives the answers it
// chooses, when it chooses.
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CookieCommands.h"
#include "EngineLog.h"
#include "units/PlayedBrowserTest.h"

namespace chromium {
namespace {

constexpr char kUrl[] = "http://localhost:8080/page";
constexpr char kPageSession[] = "cookie-page";

Json Cookie(const std::string& name) { return {{"name", name}, {"value", "v"}, {"url", kUrl}}; }

// Wires the cookie commands to the played browser's client and to a page opener the test controls,
// and sends engine errors to a file the tests can read. Commands are issued through OnUi, and the
// test then reads each one from the socket and decides how it is answered.
class CookieCommandsTest : public PlayedBrowserTest {
 protected:
  void SetUp() override {
    PlayedBrowserTest::SetUp();
    // The process id in the name keeps test processes that run at the same time from sharing a
    // log, and the removal below drops what an earlier process with the same id left.
    logFile_ = (std::filesystem::temp_directory_path() / ("cookie-commands-" + std::to_string(getpid()) + ".txt")).string();
    std::filesystem::remove(logFile_);
    EngineLog::Instance().Configure(logFile_, LOGSEVERITY_ERROR);
  }
  void TearDown() override {
    PlayedBrowserTest::TearDown();
    // Logging to the file is switched off before the file is removed.
    EngineLog::Instance().Configure({}, LOGSEVERITY_DISABLE);
    std::filesystem::remove(logFile_);
  }

  void Query() {
    OnUi([&] {
      // The answer arrives after this OnUi block has ended, so the callback captures the fixture
      // and no locals. Counting answers separately from names tells an empty cookie list from no
      // answer at all.
      commands_.Query(kUrl, [this](const Json& cookies) {
        for (const Json& cookie : cookies) reported_.push_back(StringAt(cookie, "name"));
        ++answers_;
      });
    });
  }

  // A log file that does not exist reads as empty text, so an empty result means that no error was
  // logged.
  std::string Log() {
    std::ifstream file(logFile_);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  std::string logFile_;
  // The sessions the next pages get, in turn; empty: it cannot be opened.
  std::deque<std::string> pages_;
  // Each queued session is used for one page; with none queued the page gets kPageSession. The
  // handler is called before the opener returns, so a page that cannot be opened is reported at
  // once and nothing is written on the socket for it.
  CookieCommands commands_{client_, [this](CookieCommands::SessionHandler onSession) {
                             std::string session = kPageSession;
                             if (!pages_.empty()) {
                               session = pages_.front();
                               pages_.pop_front();
                             }
                             onSession(session);
                           }};
  // Touched on the UI thread only, read after OnUi.
  std::vector<std::string> reported_;
  int answers_ = 0;
};

TEST_F(CookieCommandsTest, AQueryWaitsForEverySetBeforeItAndASetForEveryQueryBeforeIt) {
  OnUi([&] {
    commands_.Set(Cookie("first"));
    commands_.Set(Cookie("second"));
  });
  Query();
  OnUi([&] { commands_.Set(Cookie("after")); });

  // Both sets are read before either is answered, which shows that sets do not wait for one
  // another. Only the query is held back, until the second answer is in.
  Json first = BrowserReads();
  Json second = BrowserReads();
  EXPECT_EQ(StringAt(first, "method"), "Storage.setCookies");
  EXPECT_EQ(StringAt(ArrayAt(ObjectAt(first, "params"), "cookies")[0], "name"), "first");
  EXPECT_EQ(StringAt(ArrayAt(ObjectAt(second, "params"), "cookies")[0], "name"), "second");
  EXPECT_TRUE(NothingMoreWritten()) << "the query went out before its sets were answered";
  BrowserAnswers(first);
  EXPECT_TRUE(NothingMoreWritten()) << "the query went out before its second set was answered";
  BrowserAnswers(second);

  Json query = BrowserReads();
  EXPECT_EQ(StringAt(query, "method"), "Network.getCookies");
  EXPECT_EQ(StringAt(query, "sessionId"), kPageSession);
  EXPECT_EQ(ObjectAt(query, "params"), (Json{{"urls", {kUrl}}}));
  EXPECT_TRUE(NothingMoreWritten()) << "a later set went out before the query was answered";
  BrowserAnswers(query, {{"cookies", Json::array({Cookie("second"), Cookie("first")})}});
  // The names come out in the order of the browser's answer, which is deliberately not the order
  // of the sets.
  EXPECT_EQ(reported_, (std::vector<std::string>{"second", "first"}));

  Json after = BrowserReads();
  EXPECT_EQ(StringAt(ArrayAt(ObjectAt(after, "params"), "cookies")[0], "name"), "after");
  EXPECT_TRUE(Log().empty()) << Log();
}

// How a query fails, each time it is asked: the browser answers with an
// error, or the page for queries cannot be opened.
enum class Failure { ErrorAnswer, NoPage };

// One case: the failures met in turn, and whether the query's callback gets cookies in the end.
// One failure leaves the second ask to succeed; two use up both asks.
struct FailureCase {
  const char* name;
  std::vector<Failure> failures;  // at most two: a third ask never comes
  bool reported;
};

const FailureCase kFailureCases[] = {
    {"an error answer, then cookies", {Failure::ErrorAnswer}, true},
    {"two error answers", {Failure::ErrorAnswer, Failure::ErrorAnswer}, false},
    {"no page, then cookies", {Failure::NoPage}, true},
    {"no page twice", {Failure::NoPage, Failure::NoPage}, false},
};

TEST_F(CookieCommandsTest, AFailedQueryIsAskedOnceMoreThenLoggedAndNeverPassesForNoCookies) {
  for (const FailureCase& failing : kFailureCases) {
    SCOPED_TRACE(failing.name);
    // The cases share one fixture, so log, names and count are reset for each, or an earlier error
    // would be found again.
    std::filesystem::remove(logFile_);
    reported_.clear();
    answers_ = 0;
    // Each case opens a page of its own.
    OnUi([&] { commands_.Clear(); });
    // Missing pages have to be queued before the query, because the opener takes them while the
    // query is being asked.
    for (Failure failure : failing.failures) {
      if (failure == Failure::NoPage) pages_.push_back({});
    }
    Query();
    for (Failure failure : failing.failures) {
      // A missing page produces no command to read. In "no page, then cookies" the queue is used
      // up by the first ask, the second gets kPageSession, and the one query on the socket is the
      // one answered with cookies.
      if (failure != Failure::ErrorAnswer) continue;
      Json query = BrowserReads();
      ASSERT_EQ(StringAt(query, "method"), "Network.getCookies");
      BrowserFails(query);
    }
    if (failing.reported) {
      Json query = BrowserReads();
      ASSERT_EQ(StringAt(query, "method"), "Network.getCookies");
      BrowserAnswers(query, {{"cookies", Json::array({Cookie("found")})}});
      EXPECT_EQ(reported_, (std::vector<std::string>{"found"}));
      EXPECT_TRUE(Log().empty()) << Log();
    } else {
      // The callback must not run at all here: called with an empty list, it would look like a
      // page without cookies.
      EXPECT_EQ(answers_, 0);
      EXPECT_NE(Log().find(":ERROR:engine] cookies of " + std::string(kUrl) + " not read"), std::string::npos)
          << Log();
    }
    EXPECT_TRUE(NothingMoreWritten()) << "asked more than twice";
  }
}

TEST_F(CookieCommandsTest, ASetTheBrowserRefusesIsLoggedAndTheQueryAfterItStillGoesOut) {
  OnUi([&] { commands_.Set(Cookie("bad;name")); });
  Query();
  // A refusal counts as an answer to the set, so it releases the query waiting behind it.
  BrowserFails(BrowserReads());
  EXPECT_NE(Log().find(":ERROR:engine] cookie bad;name for " + std::string(kUrl) + " not set: Refused"), std::string::npos)
      << Log();
  Json query = BrowserReads();
  EXPECT_EQ(StringAt(query, "method"), "Network.getCookies");
  BrowserAnswers(query, {{"cookies", Json::array()}});
  EXPECT_EQ(answers_, 1);
}

}  // namespace
}  // namespace chromium
