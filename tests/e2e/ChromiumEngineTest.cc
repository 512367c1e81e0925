// The Chromium engine on its own, driven as the system drives it, through a
// test client.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "EngineTestClient.h"
#include "include/cef_app.h"
#include "include/cef_cookie.h"
#include "include/cef_runnable.h"
#include "support/LoopbackHttpServer.h"
#include "support/ProcessScan.h"

namespace e2e {
namespace {

// Each test runs against pages from a loopback HTTP server that the fixture fills and starts, and
// most start the engine themselves with the fixture's settings. Browsers are windowless and report
// to an EngineTestClient, which records callbacks made on engine threads; the test thread waits on
// the client's monitor for a condition and then reads what was recorded. The engine has to be
// started before a browser is opened, and a browser is normally closed and its last callback
// awaited before the engine shuts down. These two numbers are the view size in pixels, which the
// paint checks rely on.
constexpr int kWidth = 200;
constexpr int kHeight = 150;

const char kBlocksPage[] =
    "<html><head><style>body{margin:0;background:#fff}"
    "#red{position:absolute;left:0;top:0;width:50px;height:50px;background:#ff0000}"
    "#blue{position:absolute;left:60px;top:0;width:50px;height:50px;background:#0000ff}"
    "iframe{position:absolute;left:0;top:60px;width:150px;height:60px;border:0}</style></head>"
    "<body><div id=red></div><div id=blue></div><p style='position:absolute;top:120px'>outer words</p>"
    "<iframe src='/inner'></iframe><script>console.log('engine', 'says', 42)</script></body></html>";

// Owns the server and the helpers that open, await and close browsers. Starting the engine is left
// to each test, because some need other settings or a start that fails.
class ChromiumEngineTest : public testing::Test {
 protected:
  void SetUp() override {
    server_.Page("/blocks", kBlocksPage);
    server_.Page("/inner", "<html><body>inner words</body></html>");
    // The timer moves the box every 16 ms through margins 0 to 99 px, so the page keeps changing
    // for as long as it lives.
    server_.Page("/moving", "<html><body><div id=box style='width:50px;height:50px;background:red'></div><script>"
                            "let step = 0; setInterval(() => { box.style.marginLeft = (step++ % 100) + 'px'; }, 16)"
                            "</script></body></html>");
    // alert and confirm run while the page is still being parsed, so the page cannot finish
    // loading until both are answered. The beforeunload handler adds a third dialog when the page
    // is left.
    server_.Page("/dialogs", "<html><body>dialogs<script>alert('hello'); confirm('sure?');"
                             "addEventListener('beforeunload', e => { e.preventDefault(); e.returnValue = ''; });"
                             "</script></body></html>");
    server_.Page("/opener", "<html><body><script>window.open('/popup-target')</script></body></html>");
    // The fetch leaves a trace on the server if the popup's script ever runs, separate from the
    // request for the popup page itself.
    server_.Page("/popup-target", "<html><body><script>fetch('/popup-script-ran')</script></body></html>");
    server_.Route("/cookies", [](const HttpRequest&) {
      HttpResponse response;
      response.body = "<html><body>cookies</body></html>";
      // One cookie is plain, one is hidden from scripts and one belongs to a deeper path, so each
      // visit below can tell which filter was applied.
      response.extraHeaders = {"Set-Cookie: plain=one; Path=/", "Set-Cookie: secret=two; Path=/; HttpOnly",
                               "Set-Cookie: deep=three; Path=/deeper"};
      return response;
    });
    ASSERT_TRUE(server_.Start());
  }

  // Runs after every test, including those that already shut the engine down, never got it started
  // or stopped the server, so both calls here may be repeats.
  void TearDown() override {
    CefShutdown();
    server_.Stop();
  }

  // The base settings for every start. Logging is off and no cache path is given; tests that need
  // either change their own copy before initializing.
  static CefSettings Settings(const std::string& launcher) {
    CefSettings settings;
    settings.no_sandbox = 1;
    CefString(&settings.browser_subprocess_path).FromASCII(launcher.c_str());
    // The engine runs its UI thread itself, so the test thread is free to block in waits while
    // callbacks arrive.
    settings.multi_threaded_message_loop = 1;
    settings.windowless_rendering_enabled = 1;
    settings.command_line_args_disabled = 1;
    CefString(&settings.log_file).FromASCII("webengine.txt");
    settings.log_severity = LOGSEVERITY_DISABLE;
    return settings;
  }

  bool Start() { return CefInitialize(CefMainArgs(), Settings(WEB_CHROMIUM_ENGINE_DIR "/WebSubproc"), nullptr, nullptr); }

  CefRefPtr<EngineTestClient> OpenBrowser(const std::string& path, bool transparent = false) {
    return OpenBrowserAt(server_.Url(path), transparent);
  }

  // Creation is asynchronous: CreateBrowser only accepts the request, and the wait for `created`
  // is what lets callers use client->browser afterwards. The checks are EXPECT because ASSERT
  // cannot be used in a function that returns a value, so a client comes back even after a
  // failure.
  CefRefPtr<EngineTestClient> OpenBrowserAt(const std::string& url, bool transparent = false) {
    CefRefPtr<EngineTestClient> client = new EngineTestClient(kWidth, kHeight);
    CefWindowInfo info;
    info.SetAsWindowless(0, transparent);
    EXPECT_TRUE(CefBrowserHost::CreateBrowser(info, client.get(), CefString(url), CefBrowserSettings(), nullptr));
    EXPECT_TRUE(client->monitor.WaitUntil([&] { return client->created; }));
    return client;
  }

  // Counts the main-frame load ends since the client was made, not since the call. After one
  // finished page, waiting for the next navigation therefore takes a count of 2; a count of 1
  // would return at once.
  static bool WaitForMainLoadEnd(EngineTestClient& client, size_t count = 1) {
    return client.monitor.WaitUntil([&] {
      size_t mains = 0;
      // isMain adds 1 or 0, so the end of an iframe's load does not count: /blocks gives two load
      // ends but a sum of 1.
      for (const LoadEnd& end : client.loadEnds) mains += end.isMain;
      return mains >= count;
    });
  }

  // Takes its own reference to the browser under the monitor, asks for an unforced close and waits
  // for the last callback. A failed ASSERT leaves only this helper; the test goes on after it.
  static void CloseAndWait(EngineTestClient& client) {
    CefRefPtr<CefBrowser> browser = client.monitor.Read([&] { return client.browser; });
    ASSERT_TRUE(browser);
    browser->GetHost()->CloseBrowser(false);
    ASSERT_TRUE(client.monitor.WaitUntil([&] { return client.beforeClose; }));
  }

  LoopbackHttpServer server_;
};

// Runs a function as an engine task and tells whether it ran where posted.
class ThreadProbe : public CefTask {
 public:
  explicit ThreadProbe(CefThreadId thread) : thread_(thread) {}
  void Execute() override {
    bool right = CefCurrentlyOn(thread_);
    // Both flags change in one update, so a waiter that sees `ran` also sees the matching
    // `onRightThread`.
    monitor.Update([&] {
      ran = true;
      onRightThread = right;
    });
  }
  Monitor monitor;
  bool ran = false;
  bool onRightThread = false;

 private:
  const CefThreadId thread_;
  // The posted task and the test each hold a reference, so the probe can still be read after the
  // engine has let go of it.
  IMPLEMENT_REFCOUNTING(ThreadProbe);
};

// Follows one engine from start to stop through its processes, its profile directory and its
// threads, then checks that calls made after the stop are refused.
TEST_F(ChromiumEngineTest, StartsRunsTasksOnItsThreadsAndStopsLeavingNothingBehind) {
  ASSERT_TRUE(Start());
  EXPECT_FALSE(Start());  // one engine at a time
  ProcessInfo browser = FindBrowserProcess();
  ASSERT_GT(browser.pid, 0);
  std::string profile = SwitchValue(browser.commandLine, "user-data-dir");
  ASSERT_FALSE(profile.empty());
  EXPECT_TRUE(std::filesystem::exists(profile));
  // The profile must be exactly mode 0700: one permission bit for group or others makes the
  // comparison fail.
  EXPECT_EQ(std::filesystem::status(profile).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  EXPECT_EQ(browser.commandLine.find("--remote-debugging-port"), std::string::npos);

  for (CefThreadId thread : {TID_UI, TID_IO}) {
    CefRefPtr<ThreadProbe> probe = new ThreadProbe(thread);
    ASSERT_TRUE(CefPostTask(thread, probe.get()));
    ASSERT_TRUE(probe->monitor.WaitUntil([&] { return probe->ran; }));
    EXPECT_TRUE(probe->onRightThread);
  }
  // The test thread is not the engine's UI thread, because the message loop runs on a thread of
  // its own.
  EXPECT_FALSE(CefCurrentlyOn(TID_UI));

  // Recorded while the engine still runs; after the shutdown the list of descendants could no
  // longer tell which processes had been started.
  std::vector<ProcessInfo> started = Descendants();
  ASSERT_FALSE(started.empty());
  CefShutdown();
  for (const ProcessInfo& process : started) EXPECT_FALSE(IsAlive(process.pid)) << process.commandLine;
  // This profile was made without a cache path in the settings, so it goes with the engine. A
  // directory named by the settings is kept, as a later test checks.
  EXPECT_FALSE(std::filesystem::exists(profile));
  EXPECT_FALSE(CefPostTask(TID_UI, new ThreadProbe(TID_UI)));
  EXPECT_FALSE(CefCookieManager::GetGlobalManager());
}

TEST_F(ChromiumEngineTest, RefusesPromptlyWhenTheBrowserCannotStart) {
  auto before = std::chrono::steady_clock::now();
  EXPECT_FALSE(CefInitialize(CefMainArgs(), Settings("/nonexistent/WebSubproc"), nullptr, nullptr));
  // A launcher that starts but cannot become the browser.
  EXPECT_FALSE(CefInitialize(CefMainArgs(), Settings("/bin/false"), nullptr, nullptr));
  // The ten seconds cover both failed starts together, so neither may sit out a long timeout.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
  EXPECT_TRUE(Descendants().empty());
  CefWindowInfo info;
  info.SetAsWindowless(0, false);
  CefRefPtr<EngineTestClient> client = new EngineTestClient(kWidth, kHeight);
  // With no engine running the request is refused by the return value, so there is no creation to
  // wait for.
  EXPECT_FALSE(CefBrowserHost::CreateBrowser(info, client.get(), "about:blank", CefBrowserSettings(), nullptr));
}

TEST_F(ChromiumEngineTest, LoadsFramesWithStatusTextAddressesConsoleAndPixels) {
  ASSERT_TRUE(Start());
  CefRefPtr<EngineTestClient> client = OpenBrowser("/blocks");
  ASSERT_TRUE(WaitForMainLoadEnd(*client));
  // A load end does not promise that the content has been painted, so the blue block's pixel is
  // awaited as well. Pixels read as blue, green, red, alpha: blue is 255, 0, 0, 255 and red is 0,
  // 0, 255, 255.
  ASSERT_TRUE(client->monitor.WaitUntil([&] { return client->paints > 0 && client->lastPaint.At(85, 25) == std::vector<int>{255, 0, 0, 255}; }));

  std::vector<LoadEnd> ends = client->monitor.Read([&] { return client->loadEnds; });
  ASSERT_EQ(ends.size(), 2u);
  // The two frames may finish in either order, so they are sorted out by isMain. If both claimed
  // to be the main frame, `sub` would be ends[1] and the isMain check below would fail.
  const LoadEnd& sub = ends[0].isMain ? ends[1] : ends[0];
  const LoadEnd& main = ends[0].isMain ? ends[0] : ends[1];
  EXPECT_EQ(main.status, 200);
  EXPECT_EQ(main.url, server_.Url("/blocks"));
  EXPECT_FALSE(sub.isMain);
  EXPECT_EQ(sub.status, 200);
  EXPECT_EQ(sub.url, server_.Url("/inner"));
  EXPECT_GE(client->monitor.Read([&] { return client->loadStarts; }), 2);

  // Text is delivered asynchronously to a visitor, one for each frame. The main frame's text must
  // leave out the words of its iframe.
  for (const LoadEnd* end : {&main, &sub}) {
    CefRefPtr<TextCatcher> text = new TextCatcher();
    end->frame->GetText(text.get());
    ASSERT_TRUE(text->monitor.WaitUntil([&] { return text->visited; }));
    EXPECT_TRUE(text->onEngineThread);
    EXPECT_NE(text->text.find(end == &main ? "outer words" : "inner words"), std::string::npos) << text->text;
    if (end == &main) {
      EXPECT_EQ(text->text.find("inner words"), std::string::npos);
    }
  }

  Paint paint = client->monitor.Read([&] { return client->lastPaint; });
  EXPECT_EQ(paint.width, kWidth);
  EXPECT_EQ(paint.height, kHeight);
  EXPECT_EQ(paint.At(25, 25), (std::vector<int>{0, 0, 255, 255}));
  EXPECT_EQ(paint.At(85, 25), (std::vector<int>{255, 0, 0, 255}));
  // This point lies right of both blocks and above the frame, so it shows the white page
  // background.
  EXPECT_EQ(paint.At(150, 10), (std::vector<int>{255, 255, 255, 255}));

  std::vector<std::string> addresses = client->monitor.Read([&] { return client->addresses; });
  // Only the presence of each entry is checked, since other addresses may be recorded around them.
  // The prefix tells the main frame from a subframe.
  EXPECT_NE(std::find(addresses.begin(), addresses.end(), "main " + server_.Url("/blocks")), addresses.end());
  EXPECT_NE(std::find(addresses.begin(), addresses.end(), "sub " + server_.Url("/inner")), addresses.end());
  std::vector<std::string> console = client->monitor.Read([&] { return client->consoleMessages; });
  ASSERT_EQ(console.size(), 1u);
  // The three arguments of console.log arrive as one message joined by spaces, followed by the
  // source address and line.
  EXPECT_EQ(console[0], "engine says 42 @" + server_.Url("/blocks") + ":1");

  CloseAndWait(*client);
  EXPECT_TRUE(client->doClose);
  EXPECT_FALSE(client->wrongThread);
}

// The browser's own empty document, which a target made on the blank page
// shows, is no load of its own: the blank page is still loaded as any other.
TEST_F(ChromiumEngineTest, ABrowserMadeOnTheBlankPageLoadsIt) {
  ASSERT_TRUE(Start());
  CefRefPtr<EngineTestClient> client = OpenBrowserAt("about:blank");
  EXPECT_TRUE(WaitForMainLoadEnd(*client));
  CloseAndWait(*client);
}

// Three outcomes are told apart: an HTTP error page still ends its load, with status 404;
// about:blank has no HTTP response and ends with 0; a refused connection is reported as a load
// error.
TEST_F(ChromiumEngineTest, LoadEndsCarryTheDocumentsStatusAndFailuresAreReported) {
  ASSERT_TRUE(Start());
  CefRefPtr<EngineTestClient> client = OpenBrowser("/missing");
  ASSERT_TRUE(WaitForMainLoadEnd(*client));
  EXPECT_EQ(client->monitor.Read([&] { return client->loadEnds.back().status; }), 404);
  client->browser->GetMainFrame()->LoadURL("about:blank");
  ASSERT_TRUE(WaitForMainLoadEnd(*client, 2));
  EXPECT_EQ(client->monitor.Read([&] { return client->loadEnds.back().status; }), 0);
  // Nothing listens on the server's port once it has stopped.
  std::string refused = server_.Url("/gone");
  server_.Stop();
  client->browser->GetMainFrame()->LoadURL(CefString(refused));
  ASSERT_TRUE(client->monitor.WaitUntil([&] { return !client->loadErrors.empty(); }));
  EXPECT_EQ(client->monitor.Read([&] { return client->loadErrors[0]; }), refused);
  CloseAndWait(*client);
}

TEST_F(ChromiumEngineTest, DialogsAreAnsweredSoThatNoneHoldsALoad) {
  ASSERT_TRUE(Start());
  CefRefPtr<EngineTestClient> client = OpenBrowser("/dialogs");
  // This wait already depends on alert and confirm having been answered, because both block the
  // page's script.
  ASSERT_TRUE(WaitForMainLoadEnd(*client));
  // A page the user has touched may ask before it is left.
  CefMouseEvent at;
  at.x = 10;
  at.y = 10;
  // The pair makes one click: the false argument is the press and the true one the release. The
  // position (10, 10) is inside the view.
  client->browser->GetHost()->SendMouseClickEvent(at, MBT_LEFT, false, 1);
  client->browser->GetHost()->SendMouseClickEvent(at, MBT_LEFT, true, 1);
  // The load that leaves the page ends: no dialog waits for an answer.
  client->browser->GetMainFrame()->LoadURL("about:blank");
  EXPECT_TRUE(WaitForMainLoadEnd(*client, 2));
  CloseAndWait(*client);
}

TEST_F(ChromiumEngineTest, WritesTheBrowsersLogOnlyWhenAskedAndKeepsAGivenCachePath) {
  // The process id in the name keeps test runs at the same time from sharing a directory.
  std::filesystem::path scratch = std::filesystem::temp_directory_path() / ("engine-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(scratch);
  std::string quietLog = (scratch / "quiet.txt").string();
  std::string loudLog = (scratch / "loud.txt").string();
  std::string cache = (scratch / "cache").string();

  CefSettings quiet = Settings(WEB_CHROMIUM_ENGINE_DIR "/WebSubproc");
  CefString(&quiet.log_file).FromASCII(quietLog.c_str());
  ASSERT_TRUE(CefInitialize(CefMainArgs(), quiet, nullptr, nullptr));
  CefShutdown();
  // Checked after the shutdown, so a log written late while stopping would be noticed too.
  EXPECT_FALSE(std::filesystem::exists(quietLog));

  CefSettings loud = Settings(WEB_CHROMIUM_ENGINE_DIR "/WebSubproc");
  CefString(&loud.log_file).FromASCII(loudLog.c_str());
  loud.log_severity = LOGSEVERITY_INFO;
  CefString(&loud.cache_path).FromASCII(cache.c_str());
  ASSERT_TRUE(CefInitialize(CefMainArgs(), loud, nullptr, nullptr));
  // The cache path from the settings becomes the browser's user data directory, in place of a
  // temporary profile.
  EXPECT_EQ(SwitchValue(FindBrowserProcess().commandLine, "user-data-dir"), cache);
  CefShutdown();
  EXPECT_TRUE(std::filesystem::exists(loudLog));
  // The given directory outlives the engine; the test removes it itself with the rest of the
  // scratch directory.
  EXPECT_TRUE(std::filesystem::is_directory(cache));
  std::filesystem::remove_all(scratch);
}

// The page paints a 40 by 40 green square on a transparent body, so one paint holds both an opaque
// and a clear region.
TEST_F(ChromiumEngineTest, PaintsTransparentBackgroundsClear) {
  ASSERT_TRUE(Start());
  server_.Stop();
  LoopbackHttpServer clear;
  clear.Page("/clear", "<html><body style='margin:0;background:transparent'>"
                       "<div style='width:40px;height:40px;background:#00ff00'></div></body></html>");
  ASSERT_TRUE(clear.Start());
  CefRefPtr<EngineTestClient> client = new EngineTestClient(kWidth, kHeight);
  CefWindowInfo info;
  info.SetAsWindowless(0, true);
  ASSERT_TRUE(CefBrowserHost::CreateBrowser(info, client.get(), CefString(clear.Url("/clear")), CefBrowserSettings(), nullptr));
  // Waiting for opaque green at (20, 20) makes sure that the page's content has been painted
  // before the clear area is read.
  ASSERT_TRUE(client->monitor.WaitUntil([&] { return client->lastPaint.At(20, 20) == std::vector<int>{0, 255, 0, 255}; }));
  // The point (150, 100) is outside the square. All four channels must be zero, alpha included; an
  // opaque white background would give 255 four times.
  EXPECT_EQ(client->monitor.Read([&] { return client->lastPaint.At(150, 100); }), (std::vector<int>{0, 0, 0, 0}));
  CloseAndWait(*client);
}

TEST_F(ChromiumEngineTest, OffersPopupsOnTheIoThreadAndNeverLoadsThem) {
  ASSERT_TRUE(Start());
  CefRefPtr<EngineTestClient> client = OpenBrowser("/opener");
  ASSERT_TRUE(client->monitor.WaitUntil([&] { return !client->popups.empty(); }));
  EXPECT_EQ(client->monitor.Read([&] { return client->popups[0]; }), server_.Url("/popup-target"));
  ASSERT_TRUE(WaitForMainLoadEnd(*client));
  // A page of our own loaded after the popup shows the browser has moved on.
  client->browser->GetMainFrame()->LoadURL(CefString(server_.Url("/inner")));
  // The count is 2 because the opener's own load was the first. Only after this later page has
  // loaded does the absence of popup requests say something.
  ASSERT_TRUE(WaitForMainLoadEnd(*client, 2));
  EXPECT_TRUE(server_.RequestsFor("/popup-target").empty());
  EXPECT_TRUE(server_.RequestsFor("/popup-script-ran").empty());
  CloseAndWait(*client);
  EXPECT_FALSE(client->wrongThread);
}

// Collects the cookies of one visit.
class CookieCollector : public CefCookieVisitor {
 public:
  // Called once for each cookie, with a zero-based count: with two cookies, count 0 gives 1 == 2
  // and goes on, and count 1 gives 2 == 2 and marks the end. Returning true asks for the next
  // cookie, and deleteCookie is left alone so that the visit changes nothing.
  bool Visit(const CefCookie& cookie, int count, int total, bool& deleteCookie) override {
    bool io = CefCurrentlyOn(TID_IO);
    // CefString wraps a non-const structure, hence the casts; the strings are only read.
    std::string entry = CefString(const_cast<cef_string_t*>(&cookie.name)).ToString() + "=" +
                        CefString(const_cast<cef_string_t*>(&cookie.value)).ToString();
    monitor.Update([&] {
      cookies.push_back(entry);
      // One call on another thread turns this false for good, whatever thread later calls come on.
      onIo = onIo && io;
      finished = count + 1 == total;
    });
    return true;
  }
  Monitor monitor;
  std::vector<std::string> cookies;
  bool onIo = true;
  bool finished = false;

 private:
  IMPLEMENT_REFCOUNTING(CookieCollector);
};

// Cookies of one path come in the browser's order.
std::vector<std::string> Sorted(std::vector<std::string> cookies) {
  std::sort(cookies.begin(), cookies.end());
  return cookies;
}

// Needs a running engine, since the global manager is null without one. When no cookie is reported
// `finished` stays false, so the wait runs its full five seconds and the result is an empty list;
// the wait's own result is therefore not checked.
std::vector<std::string> VisitCookies(const std::string& url, bool includeHttpOnly) {
  CefRefPtr<CookieCollector> collector = new CookieCollector();
  EXPECT_TRUE(CefCookieManager::GetGlobalManager()->VisitUrlCookies(CefString(url), includeHttpOnly, collector.get()));
  collector->monitor.WaitUntil([&] { return collector->finished; }, std::chrono::seconds(5));
  EXPECT_TRUE(collector->onIo);
  return collector->monitor.Read([&] { return collector->cookies; });
}

TEST_F(ChromiumEngineTest, VisitsExactlyTheCookiesAUrlSendsAndSetsCookiesOnTheIoThread) {
  ASSERT_TRUE(Start());
  CefRefPtr<EngineTestClient> client = OpenBrowser("/cookies");
  ASSERT_TRUE(WaitForMainLoadEnd(*client));
  // The HttpOnly cookie is left out by the flag and the /deeper one by its path.
  EXPECT_EQ(VisitCookies(server_.Url("/cookies"), false), (std::vector<std::string>{"plain=one"}));
  EXPECT_EQ(Sorted(VisitCookies(server_.Url("/cookies"), true)), (std::vector<std::string>{"plain=one", "secret=two"}));
  // Longest path first.
  EXPECT_EQ(VisitCookies(server_.Url("/deeper/page"), false), (std::vector<std::string>{"deep=three", "plain=one"}));
  // An address that cannot be parsed is refused at the call, so this collector is never waited
  // for.
  EXPECT_FALSE(CefCookieManager::GetGlobalManager()->VisitUrlCookies("not a url", true, new CookieCollector()));

  CefCookie cookie;
  CefString(&cookie.name).FromASCII("given");
  CefString(&cookie.value).FromASCII("four");
  CefString(&cookie.path).FromASCII("/");
  CefRefPtr<CefCookieManager> manager = CefCookieManager::GetGlobalManager();
  // SetCookie reports failure when called from the test thread, which is why the sets below are
  // posted as tasks to the IO thread. A posted call's return value is lost, so its effect is
  // checked by a later visit.
  EXPECT_FALSE(manager->SetCookie(CefString(server_.Url("/")), cookie));  // not on the IO thread
  CefPostTask(TID_IO, NewCefRunnableMethod(manager.get(), &CefCookieManager::SetCookie, CefString(server_.Url("/")), cookie));
  CefCookie foreign = cookie;
  CefString(&foreign.name).FromASCII("foreign");
  // The server's host is not part of this domain, so the cookie must not be kept. The exact list
  // expected from the visit below proves that it is missing.
  CefString(&foreign.domain).FromASCII("example.com");
  CefPostTask(TID_IO, NewCefRunnableMethod(manager.get(), &CefCookieManager::SetCookie, CefString(server_.Url("/")), foreign));
  // A visit asked for after the set, from any thread, finds the cookie.
  EXPECT_EQ(Sorted(VisitCookies(server_.Url("/"), false)), (std::vector<std::string>{"given=four", "plain=one"}));
  client->browser->GetMainFrame()->LoadURL(CefString(server_.Url("/inner")));
  ASSERT_TRUE(WaitForMainLoadEnd(*client, 2));
  std::vector<HttpRequest> inner = server_.RequestsFor("/inner");
  ASSERT_FALSE(inner.empty());
  // The last request for /inner is the one made after the set; its header shows that the browser
  // really sends the cookie and does not merely list it.
  EXPECT_NE(inner.back().Header("Cookie").find("given=four"), std::string::npos);
  CloseAndWait(*client);
}

// Leaves the domain unset, which makes a cookie of the URL's own host; a caller that wants a wider
// one fills the domain in afterwards.
CefCookie NamedCookie(const char* name) {
  CefCookie cookie;
  CefString(&cookie.name).FromASCII(name);
  CefString(&cookie.value).FromASCII("v");
  CefString(&cookie.path).FromASCII("/");
  return cookie;
}

// A domain the engine is given makes a cookie of every host below it, as
// the real engine makes it; the browser itself would keep it for that one
// host only.
TEST_F(ChromiumEngineTest, ACookieOfAGivenDomainIsVisitedForEveryHostBelowIt) {
  ASSERT_TRUE(Start());
  CefCookie cookie = NamedCookie("shared");
  CefString(&cookie.domain).FromASCII("example.com");
  CefPostTask(TID_IO, NewCefRunnableMethod(CefCookieManager::GetGlobalManager().get(), &CefCookieManager::SetCookie,
                                           CefString("http://www.example.com/"), cookie));
  for (const char* url : {"http://example.com/", "http://www.example.com/", "http://other.example.com/a"}) {
    EXPECT_EQ(VisitCookies(url, false), (std::vector<std::string>{"shared=v"})) << url;
  }
}

// The browser refuses a name with a ";"; the engine writes that to its log
// when the settings let errors through, and nothing when logging is off.
TEST_F(ChromiumEngineTest, ACookieTheBrowserRefusesIsLoggedUnlessLoggingIsOff) {
  struct Case {
    cef_log_severity_t severity;
    bool logged;
  };
  std::filesystem::path scratch = std::filesystem::temp_directory_path() / ("engine-log-" + std::to_string(getpid()));
  std::filesystem::create_directories(scratch);
  // Each case runs an engine of its own, started and shut down within the round, because the log
  // settings are given at initialization.
  for (Case logging : {Case{LOGSEVERITY_ERROR, true}, Case{LOGSEVERITY_DISABLE, false}}) {
    SCOPED_TRACE(logging.severity);
    std::string logFile = (scratch / "webengine.txt").string();
    // Both rounds use the same file name. Without the removal, the first round's log would make
    // the second seem to have logged.
    std::filesystem::remove(logFile);
    CefSettings settings = Settings(WEB_CHROMIUM_ENGINE_DIR "/WebSubproc");
    CefString(&settings.log_file).FromASCII(logFile.c_str());
    settings.log_severity = logging.severity;
    ASSERT_TRUE(CefInitialize(CefMainArgs(), settings, nullptr, nullptr));
    CefRefPtr<CefCookieManager> manager = CefCookieManager::GetGlobalManager();
    CefString url(server_.Url("/"));
    CefPostTask(TID_IO, NewCefRunnableMethod(manager.get(), &CefCookieManager::SetCookie, url, NamedCookie("bad;name")));
    // The accepted cookie also gives the visit something to report, so it ends promptly instead of
    // waiting out its bound, and it shows that the refusal does not hold up later sets.
    CefPostTask(TID_IO, NewCefRunnableMethod(manager.get(), &CefCookieManager::SetCookie, url, NamedCookie("good")));
    // The visit comes after both sets have been answered.
    EXPECT_EQ(VisitCookies(server_.Url("/"), false), (std::vector<std::string>{"good=v"}));
    // Read while the engine is still running, so the line must have reached the file by the end of
    // the visit. With logging off the file cannot be opened and the text stays empty.
    std::ifstream file(logFile);
    std::stringstream text;
    text << file.rdbuf();
    // The match stops before the reason for the refusal, which is left out of the comparison.
    std::string line = ":ERROR:engine] cookie bad;name for " + server_.Url("/") + " not set: ";
    EXPECT_EQ(text.str().find(line) != std::string::npos, logging.logged) << text.str();
    EXPECT_EQ(std::filesystem::exists(logFile), logging.logged);
    CefShutdown();
  }
  std::filesystem::remove_all(scratch);
}

TEST_F(ChromiumEngineTest, SurvivesTheBrowserProcessDying) {
  ASSERT_TRUE(Start());
  CefRefPtr<EngineTestClient> client = OpenBrowser("/blocks");
  ASSERT_TRUE(WaitForMainLoadEnd(*client));
  ProcessInfo browser = FindBrowserProcess();
  ASSERT_GT(browser.pid, 0);
  // Taken before the kill, so that the final check also covers the dead browser's child processes.
  std::vector<ProcessInfo> started = Descendants();
  // SIGKILL cannot be caught, so the browser gets no chance to say goodbye or clean up.
  ASSERT_EQ(kill(browser.pid, SIGKILL), 0);
  // The engine notices: cookies go nowhere and the browser can still close.
  ASSERT_TRUE(PollUntil([] { return !CefCookieManager::GetGlobalManager(); }));
  client->browser->GetMainFrame()->LoadURL("about:blank");
  // The last callback must still come, although no browser process is left to confirm the close.
  CloseAndWait(*client);
  auto before = std::chrono::steady_clock::now();
  CefShutdown();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(15));
  for (const ProcessInfo& process : started) EXPECT_FALSE(IsAlive(process.pid)) << process.commandLine;
}

// CloseBrowser returns before the close is done, so the kill can land while both closes are under
// way. Each client must still get its last callback.
TEST_F(ChromiumEngineTest, BrowsersClosingWhenTheBrowserProcessDiesStillFinishTheirClose) {
  ASSERT_TRUE(Start());
  CefRefPtr<EngineTestClient> first = OpenBrowser("/inner");
  CefRefPtr<EngineTestClient> second = OpenBrowser("/inner");
  ASSERT_TRUE(WaitForMainLoadEnd(*first));
  ASSERT_TRUE(WaitForMainLoadEnd(*second));
  ProcessInfo browser = FindBrowserProcess();
  ASSERT_GT(browser.pid, 0);
  first->browser->GetHost()->CloseBrowser(false);
  second->browser->GetHost()->CloseBrowser(false);
  ASSERT_EQ(kill(browser.pid, SIGKILL), 0);
  EXPECT_TRUE(first->monitor.WaitUntil([&] { return first->beforeClose; }));
  EXPECT_TRUE(second->monitor.WaitUntil([&] { return second->beforeClose; }));
  CefShutdown();
  EXPECT_FALSE(first->wrongThread);
  EXPECT_FALSE(second->wrongThread);
}

TEST_F(ChromiumEngineTest, CloseAskedForDuringANavigationStillCloses) {
  ASSERT_TRUE(Start());
  // The navigation and the close race each other, so three rounds give different timings a chance.
  // No wait stands between LoadURL and the close, and each browser is gone before the next one
  // opens.
  for (int round = 0; round < 3; ++round) {
    CefRefPtr<EngineTestClient> client = OpenBrowser("/moving");
    ASSERT_TRUE(WaitForMainLoadEnd(*client));
    client->browser->GetMainFrame()->LoadURL("about:blank");
    CloseAndWait(*client);
  }
}

}  // namespace
}  // namespace e2e
