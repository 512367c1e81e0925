// The closing protocol of a view, row by row, driven by the scripted
// engine: what each event does to the view in each state.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EngineThreadBlock.h"
#include "Gate.h"
#include "include/cef_task.h"
#include "RecordingListener.h"
#include "ScriptedWebTest.h"
#include "View.h"

namespace webtest {
namespace {

using Kind = RecordingListener::Kind;
using scripted::EventKind;

class ClosingProtocol : public ScriptedWebTest {
 protected:
  // Creates a view on `url` (a page of `frames` frames) and returns its id.
  int Create(const std::string& url, int frames = 1, bool pageEnds = true) {
    scripted::PageScript page;
    for (int i = 0; i < frames; ++i)
      page.frames.push_back({i == 0 ? url : url + "frame" + std::to_string(i),
                             "frame " + std::to_string(i), 200});
    page.neverEnds = !pageEnds;
    scripted::SetPage(url, page);
    const web::ViewDesc desc = MakeDesc(200, 100, url);
    const int id = web_->CreateView(&desc, &listener_);
    EXPECT_GE(id, 1);
    view_ = Impl().FindView(id);
    return id;
  }
  // Creates a view and waits until its page is loaded (or, for a page that
  // never ends, shown).
  int Open(const std::string& url, int frames = 1, bool pageEnds = true) {
    const int id = Create(url, frames, pageEnds);
    Settle();
    EXPECT_TRUE(view_->GetBrowser());
    browserId_ = view_->GetBrowserId();
    return id;
  }
  // Every page event that would reach a listener, on the view's browser.
  // The popup's target, which the view loads itself when no listener takes
  // it, never ends loading.
  void SendPageEvents() {
    scripted::PageScript endless;
    endless.neverEnds = true;
    scripted::SetPage("https://popup.test/", endless);
    scripted::Paint(browserId_, PET_VIEW, 20, 10, 0xFF00FF00);
    scripted::Paint(browserId_, PET_POPUP, 5, 5, 0xFF00FF00);
    scripted::ChangeAddress(browserId_, 0, "https://moved.test/");
    scripted::ChangeCursor(browserId_, CT_HAND);
    scripted::RequestPopup(browserId_, "https://popup.test/");
  }
  // The test's own references to the view's browser and handler, to see
  // when the view lets go of them.
  CefRefPtr<CefBrowser> Browser() { return scripted::GetBrowser(browserId_); }
  static CefRefPtr<CefClient> Handler() {
    return const_cast<CefClient*>(scripted::CreateBrowserCalls().back().client);
  }
  static std::vector<std::string> UrlsOf(EventKind kind) {
    std::vector<std::string> urls;
    for (const scripted::Event& event : scripted::EventsOf(kind)) urls.push_back(event.url);
    return urls;
  }

  RecordingListener listener_;
  std::shared_ptr<web::View> view_;
  int browserId_ = 0;
};

// Rows Open / browser created and Open / load end.
TEST_F(ClosingProtocol, AnOpenViewTakesItsBrowserAndAsksEveryLoadedFrameForItsText) {
  scripted::HoldBrowserCreation(true);
  Create("https://open.test/", 3);
  EXPECT_EQ(view_->GetState(), web::Open);
  EXPECT_FALSE(view_->GetBrowser());

  scripted::ReleaseHeldBrowsers();
  ASSERT_TRUE(listener_.WaitForCalls(Kind::FrameText, 3));
  Settle();
  EXPECT_EQ(view_->GetState(), web::Open);
  ASSERT_TRUE(view_->GetBrowser());
  EXPECT_EQ(view_->GetBrowserId(), scripted::CreateBrowserCalls().back().browserId);
  std::vector<scripted::Event> requests = scripted::EventsOf(EventKind::GetText);
  ASSERT_EQ(requests.size(), 3u);
  for (const scripted::Event& request : requests) EXPECT_EQ(request.thread, scripted::UiThread());
  std::vector<std::string> texts = listener_.TextsOf(Kind::FrameText);
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"frame 0", "frame 1", "frame 2"}));
}

// Row Open / Close with a browser, from CloseView: the listener goes first,
// then the blank page is asked for; the view waits for a load end.
TEST_F(ClosingProtocol, CloseViewWithABrowserDropsTheListenerAndLoadsTheBlankPage) {
  SetBlankPageEnds(false);
  const int id = Open("https://closing.test/");
  scripted::ClearEvents();
  const size_t callsBefore = listener_.Calls().size();

  web_->CloseView(id);
  EXPECT_EQ(view_->GetState(), web::Closing);
  EXPECT_FALSE(view_->GetListener());
  std::vector<scripted::Event> loads = scripted::EventsOf(EventKind::LoadURL);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].url, "about:blank");
  EXPECT_EQ(loads[0].thread, std::this_thread::get_id());

  SendPageEvents();
  Settle();
  EXPECT_EQ(view_->GetState(), web::Closing);
  EXPECT_TRUE(view_->GetBrowser());
  EXPECT_TRUE(scripted::EventsOf(EventKind::CloseBrowser).empty());
  EXPECT_EQ(listener_.Calls().size(), callsBefore);

  scripted::EndLoad(browserId_, 0, 200);  // lets the close finish
}

// Row Open / Close with a browser, from Shutdown, which closes the views
// still open; the engine's shut-down then takes their browsers away, which
// leaves the state as it was.
TEST_F(ClosingProtocol, ShutdownClosesTheOpenViewsThroughTheSameSteps) {
  SetBlankPageEnds(false);
  Open("https://shutdown.test/");
  scripted::ClearEvents();

  Shutdown();
  EXPECT_EQ(view_->GetState(), web::Closing);
  EXPECT_FALSE(view_->GetListener());
  EXPECT_FALSE(view_->GetBrowser());
  std::vector<scripted::Event> loads = scripted::EventsOf(EventKind::LoadURL);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].url, "about:blank");
  EXPECT_EQ(loads[0].thread, std::this_thread::get_id());
  EXPECT_EQ(scripted::EventsOf(EventKind::BeforeClose).size(), 1u);
}

enum class LoadEnd { BlankPage, SubFrameOfThePageShown, PopupTarget };

struct LoadEndCase {
  const char* name;
  LoadEnd end;
};

void PrintTo(const LoadEndCase& c, std::ostream* os) { *os << c.name; }

class FinishingLoadEnd : public ClosingProtocol,
                         public ::testing::WithParamInterface<LoadEndCase> {};

// Row Closing / load end: whichever frame's load ends first, the view asks
// the engine to close the browser (not forced), becomes Closed and lets go
// of its browser and its handler; the engine's later OnBeforeClose finds
// nothing left to clear.
TEST_P(FinishingLoadEnd, FinishesTheClose) {
  const LoadEnd end = GetParam().end;
  SetBlankPageEnds(end == LoadEnd::BlankPage);
  const int id = Open("https://finishing.test/", 2, end != LoadEnd::SubFrameOfThePageShown);
  CefRefPtr<CefBrowser> browser = Browser();
  CefRefPtr<CefClient> handler = Handler();
  scripted::ClearEvents();

  switch (end) {
    case LoadEnd::BlankPage:
      web_->CloseView(id);
      break;
    case LoadEnd::SubFrameOfThePageShown: {
      // The sub-frame's load end is queued before the blank page's load,
      // which would replace the frames.
      EngineThreadBlock block(TID_UI);
      ASSERT_TRUE(block.WaitUntilHeld());
      scripted::EndLoad(browserId_, 1, 200);
      web_->CloseView(id);
      break;
    }
    case LoadEnd::PopupTarget:
      web_->CloseView(id);
      Settle();
      ASSERT_EQ(view_->GetState(), web::Closing);
      // With no listener left the view loads the popup's target itself.
      scripted::RequestPopup(browserId_, "https://target.test/");
      break;
  }
  Settle();

  EXPECT_EQ(view_->GetState(), web::Closed);
  EXPECT_FALSE(view_->GetBrowser());
  std::vector<scripted::Event> closes = scripted::EventsOf(EventKind::CloseBrowser);
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_FALSE(closes[0].flag);
  EXPECT_EQ(closes[0].thread, scripted::UiThread());
  EXPECT_EQ(scripted::EventsOf(EventKind::BeforeClose).size(), 1u);
  EXPECT_TRUE(browser->HasOneRef()) << "the view still holds its browser";
  EXPECT_TRUE(handler->HasOneRef()) << "the view still holds its handler";
  EXPECT_TRUE(listener_.CallsOf(Kind::Popup).empty());
  if (end == LoadEnd::PopupTarget) {
    EXPECT_EQ(UrlsOf(EventKind::LoadURL),
              (std::vector<std::string>{"about:blank", "https://target.test/"}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    AnyFrame, FinishingLoadEnd,
    ::testing::Values(LoadEndCase{"BlankPage", LoadEnd::BlankPage},
                      LoadEndCase{"SubFrameOfThePageShown", LoadEnd::SubFrameOfThePageShown},
                      LoadEndCase{"PopupTarget", LoadEnd::PopupTarget}),
    [](const ::testing::TestParamInfo<LoadEndCase>& info) { return info.param.name; });

// The view lets go of its browser as it finishes the close, not only when
// the engine later reports the browser closed: seen from inside the UI
// thread's task that delivers the load end, before the engine's close can
// run.
TEST_F(ClosingProtocol, FinishingLetsGoOfTheBrowserBeforeTheEngineClosesIt) {
  SetBlankPageEnds(false);
  const int id = Open("https://direct.test/");
  web_->CloseView(id);
  Settle();
  CefRefPtr<CefBrowser> browser = Browser();
  CefRefPtr<CefLoadHandler> load = Handler()->GetLoadHandler();
  scripted::ClearEvents();

  web::ViewState state = web::Open;
  bool heldBrowser = true;
  size_t closesRequested = 0, closesDone = 0;
  ASSERT_TRUE(scripted::RunOn(TID_UI, [&] {
    load->OnLoadEnd(browser, browser->GetMainFrame(), 200);
    state = view_->GetState();
    heldBrowser = static_cast<bool>(view_->GetBrowser());
    closesRequested = scripted::EventsOf(EventKind::CloseBrowser).size();
    closesDone = scripted::EventsOf(EventKind::BeforeClose).size();
  }));
  EXPECT_EQ(state, web::Closed);
  EXPECT_FALSE(heldBrowser);
  EXPECT_EQ(closesRequested, 1u);
  EXPECT_EQ(closesDone, 0u);
}

struct EngineCloseCase {
  const char* name;
  bool closeFirst;  // the view is Closing when the engine takes its browser
};

void PrintTo(const EngineCloseCase& c, std::ostream* os) { *os << c.name; }

class EngineClosesTheBrowser : public ClosingProtocol,
                               public ::testing::WithParamInterface<EngineCloseCase> {};

// Row any / OnBeforeClose: the engine closing the browser on its own takes
// the browser from the view and nothing else.
TEST_P(EngineClosesTheBrowser, TakesTheBrowserAndLeavesTheState) {
  SetBlankPageEnds(false);
  const int id = Open("https://engine-closes.test/");
  CefRefPtr<CefBrowser> browser = Browser();
  if (GetParam().closeFirst) web_->CloseView(id);
  Settle();
  const web::ViewState state = view_->GetState();
  ASSERT_EQ(state, GetParam().closeFirst ? web::Closing : web::Open);
  scripted::ClearEvents();

  browser->GetHost()->CloseBrowser(false);
  Settle();
  ASSERT_EQ(scripted::EventsOf(EventKind::BeforeClose).size(), 1u);
  EXPECT_EQ(view_->GetState(), state);
  EXPECT_FALSE(view_->GetBrowser());
  EXPECT_TRUE(browser->HasOneRef()) << "the view still holds the closed browser";

  // Without a browser, navigation is dropped and a close ends at once; a
  // closing view has no load left to end its close and stays Closing.
  web_->Navigate(id, "https://dropped.test/");
  web_->CloseView(id);
  Settle();
  EXPECT_TRUE(scripted::EventsOf(EventKind::LoadURL).empty());
  EXPECT_EQ(view_->GetState(), GetParam().closeFirst ? web::Closing : web::Closed);
}

INSTANTIATE_TEST_SUITE_P(InEitherState, EngineClosesTheBrowser,
                         ::testing::Values(EngineCloseCase{"WhileOpen", false},
                                           EngineCloseCase{"WhileClosing", true}),
                         [](const ::testing::TestParamInfo<EngineCloseCase>& info) {
                           return info.param.name;
                         });

// Rows Open / Close without a browser, Closed / browser created, Closed /
// load end, any / OnBeforeClose and Closed / purge: a view closed before its
// browser exists is Closed at once. The browser that comes later is asked
// at once to close (not forced), so that the page the host closed stops:
// by the view, which stores it, stays Closed and hands it back when the
// engine reports it closed; or by its handler, once the view is purged.
// A look at the engine's state from inside its UI thread.
class LookTask : public CefTask {
 public:
  explicit LookTask(std::function<void()> look) : look_(std::move(look)) {}
  void Execute() override { look_(); }

 private:
  std::function<void()> look_;
  IMPLEMENT_REFCOUNTING(LookTask);
};

struct LateBrowserCase {
  const char* name;
  bool purgedFirst;  // the view is purged before its browser arrives
};

void PrintTo(const LateBrowserCase& c, std::ostream* os) { *os << c.name; }

class LateBrowser : public ClosingProtocol, public ::testing::WithParamInterface<LateBrowserCase> {};

TEST_P(LateBrowser, IsAskedToCloseAtOnce) {
  const bool purgedFirst = GetParam().purgedFirst;
  scripted::HoldBrowserCreation(true);
  const int id = Create("https://late.test/", 2);
  web_->CloseView(id);
  EXPECT_EQ(view_->GetState(), web::Closed);
  EXPECT_FALSE(view_->GetListener());
  EXPECT_TRUE(scripted::Events().empty());
  std::weak_ptr<web::View> weak = view_;
  if (purgedFirst) {
    view_.reset();
    web_->PurgeClosedViews();
    EXPECT_TRUE(weak.expired());
  }

  // Seen between the task that creates the browser and the engine's close,
  // which the close request queues behind it: both the creation and the
  // look are queued while the UI thread is held.
  bool stored = false;
  web::ViewState state = web::Open;
  std::vector<scripted::Event> asked;
  Gate looked;
  {
    EngineThreadBlock block(TID_UI);
    ASSERT_TRUE(block.WaitUntilHeld());
    scripted::ReleaseHeldBrowsers();
    ASSERT_TRUE(CefPostTask(TID_UI, new LookTask([&] {
      if (std::shared_ptr<web::View> view = weak.lock()) {
        stored = static_cast<bool>(view->GetBrowser());
        state = view->GetState();
      }
      asked = scripted::EventsOf(EventKind::CloseBrowser);
      looked.Open();
    })));
  }
  ASSERT_TRUE(looked.WaitOpen());
  ASSERT_EQ(asked.size(), 1u) << "the late browser was not asked to close";
  EXPECT_FALSE(asked[0].flag) << "not forced";
  EXPECT_EQ(asked[0].thread, scripted::UiThread());
  if (!purgedFirst) {
    EXPECT_TRUE(stored) << "the closed view did not store its browser";
    EXPECT_EQ(state, web::Closed);
  }

  Settle();
  EXPECT_EQ(scripted::EventsOf(EventKind::BeforeClose).size(), 1u);
  EXPECT_TRUE(scripted::LiveBrowsers().empty());
  EXPECT_EQ(scripted::EventsOf(EventKind::CloseBrowser).size(), 1u);
  // The page's text is asked for while the view exists, and reaches nobody.
  EXPECT_EQ(scripted::EventsOf(EventKind::GetText).size(), purgedFirst ? 0u : 2u);
  EXPECT_TRUE(listener_.Calls().empty());
  if (!purgedFirst) {
    EXPECT_EQ(view_->GetState(), web::Closed);
    EXPECT_FALSE(view_->GetBrowser());
    view_.reset();
    web_->PurgeClosedViews();
    EXPECT_TRUE(Impl().GetClosingViews().empty());
    EXPECT_TRUE(weak.expired());
  }
}

INSTANTIATE_TEST_SUITE_P(ClosedView, LateBrowser,
                         ::testing::Values(LateBrowserCase{"ArrivesBeforeThePurge", false},
                                           LateBrowserCase{"ArrivesAfterThePurge", true}),
                         [](const ::testing::TestParamInfo<LateBrowserCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace webtest
