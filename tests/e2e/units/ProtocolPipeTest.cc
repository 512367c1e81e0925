// The protocol connection and the command table: what arrives broken,
// unknown or in pieces is dropped or put together, never acted on wrongly.
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "DevToolsClient.h"
#include "DevToolsPipe.h"
#include "RunOnThread.h"
#include "TaskThread.h"
#include "support/WaitFor.h"

namespace chromium {
namespace {

// What the reader may hand on before it waits for its handlers.
constexpr size_t kHeldBound = 4096;

class ProtocolPipeTest : public testing::Test {
 protected:
  void SetUp() override {
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    browserEnd_ = ends[1];
    pipe_.Open(
        ends[0], -1,
        [this](Json message, MessageWindow::Receipt receipt) {
          received_.Update([&] {
            mostHeldAtDelivery_ = std::max(mostHeldAtDelivery_, held_.size());
            messages_.push_back(std::move(message));
            if (holding_) held_.push_back(std::move(receipt));
          });
        },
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
  DevToolsPipe pipe_{kHeldBound};
  int browserEnd_ = -1;
  e2e::Monitor received_;
  std::vector<Json> messages_;
  bool closed_ = false;
  // While set, the handlers keep every message they are handed.
  bool holding_ = false;
  std::vector<MessageWindow::Receipt> held_;
  size_t mostHeldAtDelivery_ = 0;
};

// Numbered messages of 1000 bytes each, NUL included.
std::string Numbered(int number) {
  std::string message = "{\"method\":\"Runtime.consoleAPICalled\",\"params\":{\"n\":" + std::to_string(number) +
                        ",\"pad\":\"\"}}";
  message.insert(message.size() - 3, 999 - message.size(), 'x');
  message.push_back('\0');
  return message;
}
// The reader hands a message on while less than kHeldBound is held.
constexpr int kHandedWhileHeld = (kHeldBound + 998) / 999;

class ProtocolBackPressureTest : public ProtocolPipeTest {
 protected:
  // Sends numbered messages without waiting until the socket takes no
  // more: the reader has stopped reading. The count sent.
  int BrowserSendsUntilRefused() {
    constexpr int kAtMost = 1 << 16;  // 64 MiB: far beyond any socket buffer
    for (int number = 0; number < kAtMost; ++number) {
      const std::string message = Numbered(number);
      ssize_t n = send(browserEnd_, message.data(), message.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && errno == EAGAIN) return number;
      EXPECT_EQ(n, static_cast<ssize_t>(message.size()));
      if (n != static_cast<ssize_t>(message.size())) return number + 1;
    }
    return kAtMost;
  }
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

TEST_F(ProtocolBackPressureTest, ReadsOnOnlyAsWhatItHandedOnIsDoneAndKeepsTheOrder) {
  received_.Update([&] { holding_ = true; });
  const int sent = BrowserSendsUntilRefused();
  EXPECT_LT(sent, 1 << 16) << "the reader waits for room, so the browser's end fills up";
  // The handlers finish one message at a time, the oldest first.
  for (int done = 0; done < sent; ++done) {
    const size_t handed = std::min(done + kHandedWhileHeld, sent);
    ASSERT_TRUE(received_.WaitUntil([&] { return messages_.size() >= handed; })) << done << " done";
    received_.Update([&] { held_.erase(held_.begin()); });
  }
  received_.Read([&] {
    EXPECT_EQ(mostHeldAtDelivery_, static_cast<size_t>(kHandedWhileHeld - 1));
    ASSERT_EQ(messages_.size(), static_cast<size_t>(sent));
    for (int number = 0; number < sent; ++number) {
      ASSERT_EQ(IntAt(ObjectAt(messages_[number], "params"), "n", -1), number);
    }
  });
}

TEST_F(ProtocolBackPressureTest, ClosingWakesAReaderThatWaitsForRoom) {
  received_.Update([&] { holding_ = true; });
  BrowserSendsUntilRefused();
  ASSERT_TRUE(received_.WaitUntil([&] { return messages_.size() >= kHandedWhileHeld; }));
  pipe_.Close();  // returns: the reader no longer waits
  EXPECT_TRUE(received_.Read([&] { return closed_; }));
  EXPECT_EQ(received_.Read([&] { return messages_.size(); }), static_cast<size_t>(kHandedWhileHeld));
}

TEST_F(ProtocolBackPressureTest, AScreencastFrameKnowsWhenALaterOneOfItsPageIsHandedOn) {
  received_.Update([&] { holding_ = true; });
  static const char kStream[] =
      "{\"method\":\"Page.screencastFrame\",\"sessionId\":\"A\",\"params\":{}}\0"
      "{\"method\":\"Page.screencastFrame\",\"sessionId\":\"B\",\"params\":{}}\0"
      "{\"method\":\"Page.frameNavigated\",\"sessionId\":\"B\",\"params\":{}}\0"
      "{\"method\":\"Page.screencastFrame\",\"sessionId\":\"A\",\"params\":{}}\0";
  BrowserSends(std::string(kStream, sizeof kStream - 1));
  ASSERT_TRUE(received_.WaitUntil([&] { return messages_.size() == 4; }));
  EXPECT_TRUE(pipe_.NewerFrameHeld("A"));
  EXPECT_FALSE(pipe_.NewerFrameHeld("B")) << "an event of the page is no frame";
  // The first frame of A is done: the second has none behind it.
  received_.Update([&] { held_.erase(held_.begin()); });
  EXPECT_FALSE(pipe_.NewerFrameHeld("A"));
}

// A write on the UI thread races the host thread's Close: it fails, and
// never reaches a descriptor that Close has closed (or that the process
// has meanwhile given to another file). The reader waits for room all the
// while: a read of its own after the writes would order them before the
// close for ThreadSanitizer, which counts a socket's reads as taking what
// its writes gave.
TEST_F(ProtocolBackPressureTest, AWriteRacingCloseFailsCleanly) {
  received_.Update([&] { holding_ = true; });
  BrowserSendsUntilRefused();
  ASSERT_TRUE(received_.WaitUntil([&] { return messages_.size() >= kHandedWhileHeld; }));
  std::thread browser([&] {
    char buffer[1 << 14];
    while (recv(browserEnd_, buffer, sizeof buffer, 0) > 0) {
    }
  });
  std::atomic<int> written{0};
  std::thread writer([&] {
    while (pipe_.Write({{"id", written.load()}, {"method", "Runtime.evaluate"}})) ++written;
  });
  ASSERT_TRUE(e2e::PollUntil([&] { return written.load() > 100; }));
  pipe_.Close();
  writer.join();
  EXPECT_FALSE(pipe_.Write({{"id", 0}}));
  shutdown(browserEnd_, SHUT_RDWR);
  browser.join();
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
