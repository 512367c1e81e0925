// The protocol connection and the command table: what arrives broken,
// unknown or in pieces is dropped or put together, never acted on wrongly.
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "DevToolsClient.h"
#include "DevToolsPipe.h"
#include "RunOnThread.h"
#include "TaskThread.h"
#include "support/WaitFor.h"

namespace chromium {
namespace {

class ProtocolPipeTest : public testing::Test {
 protected:
  void SetUp() override {
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    browserEnd_ = ends[1];
    pipe_.Open(
        ends[0], -1,
        [this](Json message) { received_.Update([&] { messages_.push_back(message); }); },
        [this] { received_.Update([&] { closed_ = true; }); });
  }
  void TearDown() override {
    pipe_.Close();
    if (browserEnd_ >= 0) close(browserEnd_);
  }
  void BrowserSends(const std::string& bytes) {
    ASSERT_EQ(send(browserEnd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
  }
  std::string BrowserReads() {
    std::string text;
    char c;
    while (recv(browserEnd_, &c, 1, 0) == 1 && c != '\0') text += c;
    return text;
  }

  DevToolsPipe pipe_;
  int browserEnd_ = -1;
  e2e::Monitor received_;
  std::vector<Json> messages_;
  bool closed_ = false;
};

TEST_F(ProtocolPipeTest, DropsWhatIsNotAJsonObjectAndKeepsWhatFollows) {
  static const char kStream[] = "{\"id\":1}\0not json\0[1,2]\0\"text\"\0{\"method\":\"A.b\"}\0";
  BrowserSends(std::string(kStream, sizeof kStream - 1));
  ASSERT_TRUE(received_.WaitUntil([&] { return messages_.size() == 2; }));
  EXPECT_EQ(IntAt(messages_[0], "id"), 1);
  EXPECT_EQ(StringAt(messages_[1], "method"), "A.b");
}

TEST_F(ProtocolPipeTest, PutsTogetherAMessageThatArrivesInPieces) {
  BrowserSends("{\"method\":\"Page.");
  BrowserSends("frameNavigated\",\"params\":{}}");
  BrowserSends(std::string("\0", 1));
  ASSERT_TRUE(received_.WaitUntil([&] { return messages_.size() == 1; }));
  EXPECT_EQ(StringAt(messages_[0], "method"), "Page.frameNavigated");
}

TEST_F(ProtocolPipeTest, WritesOneNulTerminatedMessage) {
  ASSERT_TRUE(pipe_.Write({{"id", 7}, {"method", "Browser.getVersion"}}));
  Json written = ParseMessage(BrowserReads());
  EXPECT_EQ(IntAt(written, "id"), 7);
  EXPECT_EQ(StringAt(written, "method"), "Browser.getVersion");
}

TEST_F(ProtocolPipeTest, ReportsTheBrowsersEndGoingAwayAndRefusesWritesThen) {
  close(browserEnd_);
  browserEnd_ = -1;
  ASSERT_TRUE(received_.WaitUntil([&] { return closed_; }));
  EXPECT_TRUE(pipe_.broken());
  EXPECT_FALSE(pipe_.Write({{"id", 1}}));
}

// The command table runs on the UI thread.
class ProtocolClientTest : public ProtocolPipeTest {
 protected:
  template <typename Work>
  void OnUi(Work work) {
    RunOnThread(ui_, work);
  }
  TaskThread ui_{TID_UI};
  DevToolsClient client_{pipe_};
};

TEST_F(ProtocolClientTest, AnswersReachTheirCommandOnceAndStrayAnswersAreIgnored) {
  int answers = 0;
  bool answeredOk = false;
  OnUi([&] {
    client_.Send("Browser.getVersion", Json::object(), {}, [&](bool ok, const Json&) {
      ++answers;
      answeredOk = ok;
    });
  });
  int64_t id = IntAt(ParseMessage(BrowserReads()), "id");
  OnUi([&] {
    client_.Dispatch({{"id", id + 100}, {"result", Json::object()}});
    client_.Dispatch({{"id", "not a number"}});
    client_.Dispatch({{"id", id}, {"result", Json::object()}});
    client_.Dispatch({{"id", id}, {"result", Json::object()}});
  });
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(answeredOk);
}

TEST_F(ProtocolClientTest, EventsGoToTheirSessionOnlyAndOddOnesAreIgnored) {
  std::vector<std::string> seen;
  OnUi([&] {
    client_.SetEventHandler("S1", [&](const std::string& method, const Json&) { seen.push_back("S1 " + method); });
    client_.SetEventHandler({}, [&](const std::string& method, const Json&) { seen.push_back("browser " + method); });
    client_.Dispatch({{"method", "Page.a"}, {"sessionId", "S1"}});
    client_.Dispatch({{"method", "Page.b"}, {"sessionId", "S2"}});
    client_.Dispatch({{"method", "Target.c"}});
    client_.Dispatch({{"method", 5}});
    client_.Dispatch({{"params", Json::object()}});
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"S1 Page.a", "browser Target.c"}));
}

TEST_F(ProtocolClientTest, ErrorsAndALostConnectionFailTheCommands) {
  std::vector<bool> verdicts;
  OnUi([&] {
    client_.Send("A.first", Json::object(), {}, [&](bool ok, const Json&) { verdicts.push_back(ok); });
    client_.Send("A.second", Json::object(), {}, [&](bool ok, const Json&) { verdicts.push_back(ok); });
  });
  int64_t first = IntAt(ParseMessage(BrowserReads()), "id");
  OnUi([&] {
    client_.Dispatch({{"id", first}, {"error", {{"code", -32601}}}});
    client_.FailPending();
  });
  EXPECT_EQ(verdicts, (std::vector<bool>{false, false}));
}

TEST_F(ProtocolClientTest, ForgettingASessionFailsItsCommandsOnlyAndStopsItsEvents) {
  std::vector<std::string> outcomes;
  int events = 0;
  OnUi([&] {
    client_.SetEventHandler("gone", [&](const std::string&, const Json&) { ++events; });
    client_.Send("A.ofGone", Json::object(), "gone", [&](bool ok, const Json&) { outcomes.push_back(ok ? "gone ok" : "gone failed"); });
    client_.Send("A.ofOther", Json::object(), "other", [&](bool ok, const Json&) { outcomes.push_back(ok ? "other ok" : "other failed"); });
  });
  BrowserReads();
  int64_t other = IntAt(ParseMessage(BrowserReads()), "id");
  OnUi([&] {
    client_.ForgetSession("gone");
    client_.Dispatch({{"method", "Page.late"}, {"sessionId", "gone"}});
    client_.Dispatch({{"id", other}, {"result", Json::object()}, {"sessionId", "other"}});
  });
  EXPECT_EQ(outcomes, (std::vector<std::string>{"gone failed", "other ok"}));
  EXPECT_EQ(events, 0);
}

}  // namespace
}  // namespace chromium
