// Closing a view, shutting down, and a browser process that dies.
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "support/ProcessScan.h"
#include "support/WebE2ETest.h"

namespace e2e {
namespace {

// Well inside Shutdown's own wait for closing views, which is 5 s.
constexpr auto kShutdownWithoutWaiting = std::chrono::milliseconds(4000);

class ClosingE2ETest : public WebE2ETest {
 protected:
  void SetUp() override {
    // Tells the server when it is replaced by another page.
    server_.Page("/page", "<html><body>page text<script>"
                          "addEventListener('pagehide', () => navigator.sendBeacon('/gone'))</script></body></html>");
    server_.Page("/gone", "ok");
    // Keeps asking the server for more for as long as it runs.
    server_.Page("/polling", "<html><body>polling<script>"
                             "setInterval(() => fetch('/tick'), 50)</script></body></html>");
    server_.Route("/tick", [this](const HttpRequest&) {
      ticks_.Update([&] { tickTimes_.push_back(std::chrono::steady_clock::now()); });
      return HttpResponse{200, "text/plain", "tick"};
    });
    StartWeb();
  }

  // Whether the polling page asked for more later than `time`.
  bool TickedAfter(std::chrono::steady_clock::time_point time) {
    return ticks_.Read([&] { return !tickTimes_.empty() && tickTimes_.back() > time; });
  }

  // A view showing /page, the processes running once it does, and the
  // browser among them.
  struct OpenedPage {
    int id = -1;
    std::vector<ProcessInfo> started;
    ProcessInfo browser;
  };
  void OpenPage(RecordingViewListener& listener, OpenedPage& page) {
    page.id = OpenView("/page", listener);
    ASSERT_GE(page.id, 1);
    ASSERT_TRUE(listener.WaitForText("page text"));
    page.started = Descendants();
    page.browser = FindBrowserProcess();
    ASSERT_GT(page.browser.pid, 0);
  }

  // Shuts down within `bound`, leaving none of `started` alive, and deletes
  // the interface.
  void ShutdownWithin(std::chrono::milliseconds bound, const std::vector<ProcessInfo>& started) {
    auto before = std::chrono::steady_clock::now();
    web_->Shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - before, bound);
    for (const ProcessInfo& process : started) EXPECT_FALSE(IsAlive(process.pid)) << process.commandLine;
    delete web_;
    web_ = nullptr;
  }

  Monitor ticks_;
  std::vector<std::chrono::steady_clock::time_point> tickTimes_;
};

TEST_F(ClosingE2ETest, CloseViewCompletesThroughTheBlankPageAndShutdownLeavesNothing) {
  RecordingViewListener& listener = NewListener();
  OpenedPage page;
  ASSERT_NO_FATAL_FAILURE(OpenPage(listener, page));
  std::string profile = SwitchValue(page.browser.commandLine, "user-data-dir");

  web_->CloseView(page.id);
  listener.closed = true;
  web::ViewDesc info{};
  EXPECT_FALSE(web_->GetViewInfo(page.id, &info));
  ASSERT_TRUE(PollUntil([&] { return !server_.RequestsFor("/gone").empty(); }));
  web_->PurgeClosedViews();

  // The view finished closing, so Shutdown has nothing to wait for.
  ShutdownWithin(kShutdownWithoutWaiting, page.started);
  EXPECT_FALSE(profile.empty());
  EXPECT_FALSE(std::filesystem::exists(profile));
  EXPECT_EQ(listener.monitor.Read([&] { return listener.callsAfterClose; }), 0);
}

// The view is closed right after it is opened, long before the browser's
// page target exists: the browser that arrives for it must not go on
// running the page. A page left running keeps polling for as long as the
// browser lives.
TEST_F(ClosingE2ETest, AViewClosedBeforeItsBrowserArrivesMakesNoRequestOneSecondAfterItsClose) {
  RecordingViewListener& listener = NewListener();
  const int id = OpenView("/polling", listener);
  ASSERT_GE(id, 1);
  web_->CloseView(id);
  const auto closed = std::chrono::steady_clock::now();
  listener.closed = true;

  // Watched for a second once the page has had a second to stop.
  const auto settled = closed + std::chrono::seconds(1);
  const auto watchedUntil = settled + std::chrono::seconds(1);
  EXPECT_FALSE(PollUntil([&] { return TickedAfter(settled); },
                         std::chrono::duration_cast<std::chrono::milliseconds>(
                             watchedUntil - std::chrono::steady_clock::now())))
      << "the closed view's page still runs";
  web_->PurgeClosedViews();
  EXPECT_EQ(listener.monitor.Read([&] { return listener.callsAfterClose; }), 0);
}

TEST_F(ClosingE2ETest, HostSurvivesTheBrowserProcessBeingKilled) {
  RecordingViewListener& listener = NewListener();
  OpenedPage page;
  ASSERT_NO_FATAL_FAILURE(OpenPage(listener, page));
  const int id = page.id;
  ASSERT_EQ(kill(page.browser.pid, SIGKILL), 0);
  ASSERT_TRUE(PollUntil([&] { return !IsAlive(page.browser.pid); }));

  // Everything still answers, and does nothing.
  web_->Navigate(id, server_.Url("/page").c_str());
  Click(id, 10, 10);
  Type(id, 'x', 'X');
  web_->GetCookies(server_.Url("/").c_str(), nullptr, 0, [](const char*, const char*) {}, true);
  web_->SetCookie(server_.Url("/").c_str(), "late", "cookie", "/");
  web_->CloseView(id);
  RecordingViewListener& other = NewListener();
  int refused = -1;
  ASSERT_TRUE(PollUntil([&] {
    refused = OpenView("/page", other);
    return refused == -1;
  }));

  ShutdownWithin(std::chrono::seconds(20), page.started);
}

}  // namespace
}  // namespace e2e
