// A fixture whose test plays the browser at the other end of the engine's
// protocol connection: it reads what the engine writes on the socket and
// gives the answers it chooses, when it chooses, through the engine's own
// command table on a UI thread of the test's.
#ifndef WEB_TESTS_E2E_UNITS_PLAYEDBROWSERTEST_H_
#define WEB_TESTS_E2E_UNITS_PLAYEDBROWSERTEST_H_

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "DevToolsClient.h"
#include "DevToolsPipe.h"
#include "Json.h"
#include "TaskThread.h"
#include "support/WaitFor.h"
#include "units/RunOnThread.h"

namespace chromium {

class PlayedBrowserTest : public testing::Test {
 protected:
  void SetUp() override {
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    browserEnd_ = ends[1];
    // The test hands the browser's messages to the client itself.
    pipe_.Open(ends[0], -1, [](Json, MessageWindow::Receipt) {}, [] {});
  }
  void TearDown() override {
    ui_.Stop();
    pipe_.Close();
    close(browserEnd_);
  }

  // Whatever `work` sends is on the socket when this returns.
  template <typename Work>
  void OnUi(Work work) {
    RunOnThread(ui_, work);
  }

  // The next message the engine wrote; a discarded value after the bound.
  Json BrowserReads() {
    std::string text;
    char c;
    for (;;) {
      pollfd readable{browserEnd_, POLLIN, 0};
      if (poll(&readable, 1, static_cast<int>(std::chrono::milliseconds(e2e::kBrowserWait).count())) != 1) {
        return Json(Json::value_t::discarded);
      }
      if (recv(browserEnd_, &c, 1, 0) != 1 || c == '\0') break;
      text += c;
    }
    return ParseMessage(text);
  }
  bool NothingMoreWritten() {
    pollfd readable{browserEnd_, POLLIN, 0};
    return poll(&readable, 1, 0) == 0;
  }
  void BrowserAnswers(const Json& command, Json result = Json::object()) {
    OnUi([&] { client_.Dispatch({{"id", IntAt(command, "id")}, {"result", std::move(result)}}); });
  }
  void BrowserFails(const Json& command) {
    OnUi([&] {
      client_.Dispatch({{"id", IntAt(command, "id")}, {"error", {{"code", -32000}, {"message", "Refused"}}}});
    });
  }

  DevToolsPipe pipe_;
  int browserEnd_ = -1;
  TaskThread ui_{TID_UI};
  DevToolsClient client_{pipe_};
};

}  // namespace chromium

#endif  // WEB_TESTS_E2E_UNITS_PLAYEDBROWSERTEST_H_
