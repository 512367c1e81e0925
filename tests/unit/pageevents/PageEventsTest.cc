// Page events: address changes, console messages, popups and load ends,
// through the scripted engine where it can produce the case and through the
// handler's callbacks directly where only the arguments make it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "EngineThreadBlock.h"
#include "HandledView.h"
#include "OutputCapture.h"
#include "RecordingListener.h"
#include "ScriptedWebTest.h"

namespace webtest {
namespace {

using Kind = RecordingListener::Kind;
using scripted::EventKind;

const char kPage[] = "https://page.test/";
const char kSubFrame[] = "https://page.test/sub";

class PageEventsTest : public ScriptedWebTest {
 protected:
  void SetUp() override {
    ScriptedWebTest::SetUp();
    scripted::SetPage(kPage, PageWithSubFrame(200, 200));
  }

  static scripted::PageScript PageWithSubFrame(int mainStatus, int subStatus) {
    scripted::PageScript page;
    page.frames = {{kPage, "main text", mainStatus}, {kSubFrame, "sub text", subStatus}};
    return page;
  }

  // Opens a view on `url` and waits until its page has loaded.
  int OpenView(RecordingListener& listener, const std::string& url = kPage) {
    web::ViewDesc desc = MakeDesc(120, 80, url);
    const int id = web_->CreateView(&desc, &listener);
    EXPECT_GE(id, 1);
    Settle();
    browserId_ = scripted::CreateBrowserCalls().back().browserId;
    return id;
  }

  static void On(CefThreadId thread, std::function<void()> task) {
    ASSERT_TRUE(scripted::RunOn(thread, std::move(task)));
  }

  static void KeepBlankPageLoading() {
    SetBlankPageEnds(false);
  }

  static std::vector<std::string> UrlsOf(EventKind kind) {
    std::vector<std::string> urls;
    for (const scripted::Event& event : scripted::EventsOf(kind)) urls.push_back(event.url);
    return urls;
  }

  int browserId_ = 0;
};

// --- Address changes ---------------------------------------------------------

struct AddressCase {
  const char* name;
  int frameIndex;
  std::string url;
  bool reaches;
};

TEST_F(PageEventsTest, OnlyTheMainFramesAddressReachesTheListener) {
  RecordingListener& listener = Listener();
  OpenView(listener);
  EXPECT_EQ(listener.TextsOf(Kind::AddressChange), std::vector<std::string>{kPage})
      << "the sub-frame's address of the load goes nowhere";

  const AddressCase cases[] = {
      {"main frame", 0, "https://page.test/#moved", true},
      {"main frame, non-ASCII", 0, "https://page.test/\xC3\xA4\xE2\x9C\x93", true},
      {"main frame, empty", 0, "", true},
      {"sub-frame", 1, "https://page.test/sub#moved", false},
  };
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = listener.CallsOf(Kind::AddressChange).size();
    scripted::ChangeAddress(browserId_, c.frameIndex, c.url);
    Settle();
    std::vector<RecordingListener::Call> changes = listener.CallsOf(Kind::AddressChange);
    ASSERT_EQ(changes.size(), before + (c.reaches ? 1 : 0));
    if (c.reaches) {
      EXPECT_EQ(changes.back().text, c.url);
      EXPECT_EQ(changes.back().thread, scripted::UiThread());
    }
  }
}

struct BrowserMatchCase {
  const char* name;
  bool viewHasBrowser;
  bool fromViewsBrowser;
  bool reaches;
};

TEST_F(PageEventsTest, AddressOfAnotherBrowserReachesNothing) {
  CefRefPtr<CefBrowser> own = OpenOtherBrowser(*web_, "https://own.test/");
  CefRefPtr<CefBrowser> other = OpenOtherBrowser(*web_, "https://another.test/");
  ASSERT_TRUE(own && other);
  ASSERT_NE(own->GetIdentifier(), other->GetIdentifier());
  const BrowserMatchCase cases[] = {
      {"the view's browser", true, true, true},
      {"another browser", true, false, false},
      {"view without a browser", false, true, false},
  };
  for (const BrowserMatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingListener& listener = Listener();
    HandledView handled(&listener, 10, 10);
    if (c.viewHasBrowser) On(TID_UI, [&] { handled.handler->OnAfterCreated(own); });
    CefRefPtr<CefBrowser> from = c.fromViewsBrowser ? own : other;
    On(TID_UI, [&] { handled.handler->OnAddressChange(from, from->GetMainFrame(), "https://x.test/"); });
    EXPECT_EQ(listener.CallsOf(Kind::AddressChange).size(), c.reaches ? 1u : 0u);
  }
}

// --- Console messages --------------------------------------------------------

enum class ViewStateCase { Open, Closed, Destroyed };

struct ConsoleCase {
  const char* name;
  ViewStateCase state;
};

TEST_F(PageEventsTest, ConsoleTextGoesToTheDebuggerOutputUnchanged) {
  CefRefPtr<CefBrowser> browser = OpenOtherBrowser(*web_);
  ASSERT_TRUE(browser);
  const ConsoleCase states[] = {{"open view", ViewStateCase::Open},
                                {"closed view", ViewStateCase::Closed},
                                {"destroyed view", ViewStateCase::Destroyed}};
  std::vector<std::string> messages = {"plain text", "", "two\nlines"};
#if !defined(_WIN32)
  // Wine narrows wide debugger output to its ANSI code page before anyone
  // can capture it, so text beyond ASCII is checked where it arrives whole.
  messages.push_back("\xC3\xA9t\xC3\xA9 \xE2\x9C\x93");
#endif
  for (const ConsoleCase& state : states) {
    RecordingListener& listener = Listener();
    HandledView handled(&listener, 10, 10);
    if (state.state == ViewStateCase::Closed) handled.view->Close();
    if (state.state == ViewStateCase::Destroyed) handled.DestroyView();
    for (const std::string& message : messages) {
      SCOPED_TRACE(testing::Message() << state.name << ", message \"" << message << "\"");
      bool answered = false;
      std::string written;
      {
        DebugOutputCapture capture;
        On(TID_UI, [&] {
          answered = handled.handler->OnConsoleMessage(browser, message, "https://source.test/", 7);
        });
        written = capture.Text();
      }
      EXPECT_TRUE(answered) << "the engine must not log it itself";
      EXPECT_EQ(written, message);
    }
    EXPECT_TRUE(listener.Calls().empty());
  }
}

TEST_F(PageEventsTest, PageConsoleMessageIsWrittenExactlyAsThePageWroteIt) {
  RecordingListener& listener = Listener();
  OpenView(listener);
  std::string written;
  {
    DebugOutputCapture capture;
    scripted::WriteConsole(browserId_, "from the page");
    Settle();
    written = capture.Text();
  }
  EXPECT_EQ(written, "from the page");
}

// --- Popups ------------------------------------------------------------------

struct PopupCase {
  const char* name;
  std::string target;
  bool listenerTakesIt;
  bool viewClosing;
  bool asked;
  bool loaded;
};

// Names the case in test output instead of its bytes.
void PrintTo(const PopupCase& c, std::ostream* out) { *out << c.name; }

class PopupTest : public PageEventsTest, public testing::WithParamInterface<PopupCase> {};

TEST_P(PopupTest, OfferedToTheListenerAndLoadedInTheViewUnlessTaken) {
  const PopupCase& c = GetParam();
  RecordingListener& listener = Listener();
  listener.SetPopupAnswer(c.listenerTakesIt);
  const int id = OpenView(listener);
  if (c.viewClosing) {
    KeepBlankPageLoading();
    web_->CloseView(id);
    Settle();
    ASSERT_TRUE(Impl().GetClosingViews().back()->IsClosing());
  }
  scripted::ClearEvents();

  scripted::RequestPopup(browserId_, c.target);
  Settle();

  std::vector<RecordingListener::Call> asked = listener.CallsOf(Kind::Popup);
  ASSERT_EQ(asked.size(), c.asked ? 1u : 0u);
  if (c.asked) {
    EXPECT_EQ(asked[0].text, c.target);
    EXPECT_EQ(asked[0].thread, scripted::IoThread());
  }
  std::vector<scripted::Event> loads = scripted::EventsOf(EventKind::LoadURL);
  ASSERT_EQ(loads.size(), c.loaded ? 1u : 0u);
  if (c.loaded) {
    EXPECT_EQ(loads[0].url, c.target);
    EXPECT_EQ(loads[0].browserId, browserId_);
    EXPECT_EQ(loads[0].thread, scripted::IoThread());
  }
  EXPECT_TRUE(scripted::EventsOf(EventKind::PopupCreated).empty());
  if (c.viewClosing) {
    EXPECT_TRUE(Impl().GetClosingViews().back()->IsClosed()) << "the target's load end closes it";
    EXPECT_TRUE(scripted::LiveBrowsers().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PopupTest,
    testing::Values(PopupCase{"Taken", "https://popup.test/", true, false, true, false},
                    PopupCase{"Declined", "https://popup.test/", false, false, true, true},
                    PopupCase{"DeclinedEmpty", "", false, false, true, true},
                    PopupCase{"ClosingView", "https://popup.test/", true, true, false, true}),
    [](const testing::TestParamInfo<PopupCase>& info) { return info.param.name; });

struct DetachedPopupCase {
  const char* name;
  bool viewExists;
  bool asked;
};

TEST_F(PageEventsTest, PopupOfAViewWithoutBrowserOrWithoutViewIsNeverLoaded) {
  CefRefPtr<CefBrowser> browser = OpenOtherBrowser(*web_);
  ASSERT_TRUE(browser);
  Settle();
  scripted::ClearEvents();
  const DetachedPopupCase cases[] = {{"view without a browser", true, true},
                                     {"destroyed view", false, false}};
  for (const DetachedPopupCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingListener& listener = Listener();
    listener.SetPopupAnswer(false);
    HandledView handled(&listener, 10, 10);
    if (!c.viewExists) handled.DestroyView();
    bool refused = false;
    On(TID_IO, [&] {
      CefWindowInfo windowInfo;
      CefRefPtr<CefClient> client;
      CefBrowserSettings settings;
      bool noScriptAccess = false;
      refused = handled.handler->OnBeforePopup(browser, browser->GetMainFrame(), "https://p.test/",
                                               "name", CefPopupFeatures(), windowInfo, client,
                                               settings, &noScriptAccess);
    });
    EXPECT_TRUE(refused) << "no popup window, ever";
    EXPECT_EQ(listener.CallsOf(Kind::Popup).size(), c.asked ? 1u : 0u);
  }
  Settle();
  EXPECT_TRUE(scripted::EventsOf(EventKind::LoadURL).empty());
}

// --- Load ends ---------------------------------------------------------------

struct StatusCase {
  int mainStatus, subStatus;
};

TEST_F(PageEventsTest, EveryFrameThatEndsLoadingIsAskedForItsTextWhateverItsStatus) {
  const StatusCase cases[] = {{200, 200}, {404, 0}, {0, 404}};
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "statuses " << c.mainStatus << ", " << c.subStatus);
    const std::string url = std::string(kPage) + std::to_string(c.mainStatus) + "-" +
                            std::to_string(c.subStatus);
    scripted::PageScript page = PageWithSubFrame(c.mainStatus, c.subStatus);
    page.frames[0].url = url;
    scripted::SetPage(url, page);
    scripted::ClearEvents();
    RecordingListener& listener = Listener();
    OpenView(listener, url);
    // The sub-frame ends first.
    EXPECT_EQ(UrlsOf(EventKind::GetText), (std::vector<std::string>{kSubFrame, url}));
    for (const scripted::Event& request : scripted::EventsOf(EventKind::GetText))
      EXPECT_EQ(request.thread, scripted::UiThread());
    EXPECT_EQ(listener.TextsOf(Kind::FrameText), (std::vector<std::string>{"sub text", "main text"}));
  }
}

// The load end of any frame of the page that was showing when the close
// began finishes the close: the engine's UI thread is held while the load
// end is queued ahead of the blank page, as it happens when the close races
// a page still loading.
class CloseByLoadEndTest : public PageEventsTest, public testing::WithParamInterface<int> {};

TEST_P(CloseByLoadEndTest, AnyFramesLoadEndFinishesTheCloseAndAsksNoText) {
  const int frameIndex = GetParam();
  RecordingListener& listener = Listener();
  const int id = OpenView(listener);
  const size_t callsBefore = listener.Calls().size();
  std::shared_ptr<web::View> view = Impl().FindView(id);
  scripted::ClearEvents();
  {
    EngineThreadBlock block(TID_UI);
    ASSERT_TRUE(block.WaitUntilHeld());
    scripted::EndLoad(browserId_, frameIndex, 200);
    web_->CloseView(id);
    EXPECT_TRUE(view->IsClosing());
  }
  Settle();
  EXPECT_TRUE(view->IsClosed());
  EXPECT_EQ(scripted::EventsOf(EventKind::CloseBrowser).size(), 1u);
  // Only the blank page, which ended after the close, asks for its text,
  // and nothing of it reaches the host.
  EXPECT_EQ(UrlsOf(EventKind::GetText), std::vector<std::string>{"about:blank"});
  EXPECT_EQ(listener.Calls().size(), callsBefore);
  EXPECT_TRUE(scripted::LiveBrowsers().empty());
}

INSTANTIATE_TEST_SUITE_P(Frame, CloseByLoadEndTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? "Main" : "Sub";
                         });

// --- Threads -----------------------------------------------------------------

TEST_F(PageEventsTest, EveryListenerCallComesOnItsEngineThreadNeverTheHosts) {
  scripted::PageScript page = PageWithSubFrame(200, 200);
  page.paints = 2;
  page.cursors = {CT_HAND};
  page.popups = {"https://popup.test/"};
  scripted::SetPage(kPage, page);
  RecordingListener& listener = Listener();
  listener.SetPopupAnswer(true);
  OpenView(listener);
  scripted::Paint(browserId_, PET_POPUP, 8, 8, 0xFF000000);
  Settle();

  struct Expected {
    Kind kind;
    std::thread::id thread;
  };
  // The scripted engine delivers frame text on its UI thread.
  const Expected expected[] = {{Kind::Paint, scripted::UiThread()},
                               {Kind::FrameText, scripted::UiThread()},
                               {Kind::AddressChange, scripted::UiThread()},
                               {Kind::CursorChange, scripted::UiThread()},
                               {Kind::Popup, scripted::IoThread()}};
  for (const Expected& e : expected) {
    SCOPED_TRACE(static_cast<int>(e.kind));
    std::vector<RecordingListener::Call> calls = listener.CallsOf(e.kind);
    EXPECT_FALSE(calls.empty());
    for (const RecordingListener::Call& call : calls) {
      EXPECT_EQ(call.thread, e.thread);
      EXPECT_NE(call.thread, std::this_thread::get_id());
    }
  }
}

}  // namespace
}  // namespace webtest
