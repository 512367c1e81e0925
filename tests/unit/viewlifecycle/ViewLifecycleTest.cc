// Creating, closing and purging views: the ids, what reaches the engine,
// the two lists and the closing protocol as the host sees it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "OutputCapture.h"
#include "RecordingListener.h"
#include "ScriptedWebTest.h"
#include "View.h"

namespace webtest {
namespace {

using scripted::EventKind;

// Views are created, closed and purged through the host's interface, and the tests compare the
// open and closing lists with the events the scripted engine recorded and the listener's calls.
// CloseView moves a view from the open list to the closing list at once, while PurgeClosedViews
// drops it from there only when its close has finished. Engine callbacks run on other threads, so
// a test calls Settle before it checks what they change. Several tests expect ids counted from 1,
// so they must create no view earlier.
class ViewLifecycleTest : public ScriptedWebTest {
 protected:
  // Does not wait for the browser: callers that need one call Settle afterwards. Returns -1 when
  // the engine refuses the view.
  int Open(const std::string& url, web::ViewListener* listener = nullptr, int width = 64,
           int height = 48) {
    web::ViewDesc desc = MakeDesc(width, height, url);
    return web_->CreateView(&desc, listener);
  }
  // The returned pointer shares ownership, so a view taken from here outlives a purge. An index
  // past the end throws and fails the test.
  std::shared_ptr<web::View> Closing(size_t index) { return Impl().GetClosingViews().at(index); }
  static int LastBrowserId() { return scripted::CreateBrowserCalls().back().browserId; }
};

TEST_F(ViewLifecycleTest, IdsCountAcrossInterfacesOfTheProcess) {
  web::WebInterface* second = nullptr;
  ASSERT_TRUE(CreateWebInterface(&second, WEB_SCRIPTED_ENGINE_DIR));
  // Deletes the second interface on every way out of the test, a failed ASSERT included.
  std::unique_ptr<web::WebInterface> owner(second);
  auto& other = static_cast<web::WebInterfaceImpl&>(*second);

  web::ViewDesc desc = MakeDesc(10, 10, "https://ids.test/");
  EXPECT_EQ(web_->CreateView(&desc, nullptr), 1);
  EXPECT_EQ(second->CreateView(&desc, nullptr), 2);
  EXPECT_EQ(web_->CreateView(&desc, nullptr), 3);
  EXPECT_EQ(second->CreateView(&desc, nullptr), 4);

  // An id of the other interface names no view here.
  web_->CloseView(2);
  second->CloseView(3);
  EXPECT_TRUE(Impl().GetClosingViews().empty());
  EXPECT_TRUE(other.GetClosingViews().empty());
  ASSERT_EQ(Impl().GetOpenViews().size(), 2u);
  ASSERT_EQ(other.GetOpenViews().size(), 2u);
  // Each list keeps the order of creation: this interface holds 1 and 3, the other 2 and 4.
  EXPECT_EQ(Impl().GetOpenViews()[1]->GetId(), 3);
  EXPECT_EQ(other.GetOpenViews()[0]->GetId(), 2);
  Settle();
}

TEST_F(ViewLifecycleTest, RefusedViewLogsReturnsMinusOneAndTakesNoId) {
  EXPECT_EQ(Open("https://first.test/"), 1);
  scripted::SetCreateBrowserResult(false);
  std::string log;
  {
    StdoutCapture capture;
    EXPECT_EQ(Open("https://refused.test/", nullptr, 11, 22), -1);
    log = capture.Text();
  }
  // The whole captured text is compared, so the line must match letter for letter and nothing else
  // may be printed. It also shows that the request is logged even when the view is refused.
  EXPECT_EQ(log, "[INFO] web:CreateView: wdith 11, height 22, url https://refused.test/\n");
  EXPECT_EQ(Impl().GetOpenViews().size(), 1u);
  EXPECT_TRUE(Impl().GetClosingViews().empty());

  scripted::SetCreateBrowserResult(true);
  // The refused view used up no number: the id after 1 is 2, not 3.
  EXPECT_EQ(Open("https://next.test/"), 2);
  ASSERT_EQ(Impl().GetOpenViews().size(), 2u);
  EXPECT_EQ(Impl().GetOpenViews()[1]->GetId(), 2);
}

struct TransparencyCase {
  uint8_t flag;
  int painting;
};

TEST_F(ViewLifecycleTest, AsksTheEngineForAWindowlessBrowserOnTheDescription) {
  // Any non-zero byte must arrive as exactly 1: 0x80 would fail if the byte were passed on as it
  // is, or if only its lowest bit were tested.
  const TransparencyCase cases[] = {{0, 0}, {1, 1}, {0x80, 1}};
  // Holds UTF-8 sequences of two and three bytes, in the host and in the path, which must reach
  // the engine unchanged.
  const std::string url = "https://d\xC3\xA9j\xC3\xA0.test/\xE2\x9C\x93?q=1";
  for (const TransparencyCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "transparent byte " << int(c.flag));
    web::ViewDesc desc = MakeDesc(640, 480, url);
    desc.transparent = c.flag;
    ASSERT_GE(web_->CreateView(&desc, nullptr), 1);
    const scripted::CreateBrowserCall call = scripted::CreateBrowserCalls().back();
    EXPECT_EQ(call.url, url);
    EXPECT_EQ(call.windowInfo.windowless_rendering_enabled, 1);
    EXPECT_EQ(call.windowInfo.transparent_painting_enabled, c.painting);
    EXPECT_EQ(call.windowInfo.parent_window, cef_window_handle_t());
    EXPECT_EQ(call.windowInfo.x, 0);
    EXPECT_EQ(call.windowInfo.y, 0);
    EXPECT_EQ(call.windowInfo.width, 0);
    EXPECT_EQ(call.windowInfo.height, 0);
    EXPECT_EQ(call.windowInfo.style, 0u);
    EXPECT_EQ(call.windowInfo.ex_style, 0u);
    EXPECT_EQ(call.windowInfo.menu, nullptr);
    EXPECT_EQ(call.windowInfo.window_name.length, 0u);
    // CEF structures carry their own size, which has to be filled in before the engine gets them.
    EXPECT_EQ(call.settings.size, sizeof(cef_browser_settings_t));
    EXPECT_FALSE(call.hadRequestContext);
    EXPECT_NE(call.client, nullptr);
    // The size reaches the engine through the handler's view rectangle.
    Settle();
    EXPECT_EQ(scripted::ViewRectAtCreation(call.browserId), CefRect(0, 0, 640, 480));
  }
#if defined(_WIN32)
  EXPECT_EQ(sizeof(cef_browser_settings_t), 192u);
#endif
}

// A url without a NUL in its field is read to the end of the field and no
// further: the description sits at the very end of its own allocation, so
// a read past it is an overflow the address sanitizer reports.
TEST_F(ViewLifecycleTest, ReadsAnUnterminatedUrlOnlyInsideItsField) {
  auto desc = std::make_unique<web::ViewDesc>();
  desc->width = 5;
  desc->height = 6;
  std::memset(desc->url, 'a', sizeof desc->url);
  // As long as the field itself, with no room left for a terminator.
  const std::string whole(sizeof desc->url, 'a');
  std::string log;
  {
    StdoutCapture capture;
    ASSERT_EQ(web_->CreateView(desc.get(), nullptr), 1);
    log = capture.Text();
  }
  EXPECT_EQ(log, "[INFO] web:CreateView: wdith 5, height 6, url " + whole + "\n");
  EXPECT_EQ(scripted::CreateBrowserCalls().back().url, whole);
  web::ViewDesc copy;
  ASSERT_TRUE(web_->GetViewInfo(1, &copy));
  // Compares every byte, so the stored description must come back as given, without a NUL forced
  // into the last place of the url.
  EXPECT_EQ(std::memcmp(&copy, desc.get(), sizeof copy), 0);
}

TEST_F(ViewLifecycleTest, CloseRunsTheClosingProtocolOnce) {
  RecordingListener& listener = Listener();
  const int id = Open("https://close.test/", &listener);
  // The browser must exist before the close; without one the view would be closed at once and no
  // blank page loaded.
  Settle();
  const int browserId = LastBrowserId();
  std::shared_ptr<web::View> view = Impl().FindView(id);
  ASSERT_TRUE(view && view->GetBrowser());
  // Drops the events of the first page load, so that the counts below belong to the close alone.
  scripted::ClearEvents();
  const size_t callsBefore = listener.Calls().size();

  web_->CloseView(id);
  EXPECT_TRUE(Impl().GetOpenViews().empty());
  ASSERT_EQ(Impl().GetClosingViews().size(), 1u);
  EXPECT_EQ(Closing(0), view);
  EXPECT_FALSE(Impl().FindView(id));
  Settle();

  EXPECT_TRUE(view->IsClosed());
  EXPECT_FALSE(view->GetBrowser());
  std::vector<scripted::Event> loads = scripted::EventsOf(EventKind::LoadURL);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].url, "about:blank");
  // The blank page is requested inside CloseView, on the host's own thread.
  EXPECT_EQ(loads[0].thread, std::this_thread::get_id());
  std::vector<scripted::Event> closes = scripted::EventsOf(EventKind::CloseBrowser);
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_FALSE(closes[0].flag) << "not forced";
  EXPECT_EQ(closes[0].browserId, browserId);
  EXPECT_EQ(scripted::EventsOf(EventKind::BeforeClose).size(), 1u);
  EXPECT_TRUE(scripted::LiveBrowsers().empty());
  EXPECT_EQ(listener.Calls().size(), callsBefore) << "the host hears nothing more of the view";

  // Again, and with ids that name no open view: nothing changes.
  for (int unknown : {id, -1, 0, id + 1}) {
    SCOPED_TRACE(unknown);
    web_->CloseView(unknown);
    EXPECT_EQ(Impl().GetClosingViews().size(), 1u);
  }
  Settle();
  EXPECT_EQ(scripted::EventsOf(EventKind::LoadURL).size(), 1u);

  web_->PurgeClosedViews();
  EXPECT_TRUE(Impl().GetClosingViews().empty());
  // The one reference left is the test's own `view`.
  EXPECT_EQ(view.use_count(), 1) << "the lists held the only lasting reference";
  EXPECT_EQ(Open("https://after.test/"), id + 1) << "a closed id is never given again";
}

TEST_F(ViewLifecycleTest, CloseBeforeTheBrowserExistsClosesAtOnce) {
  scripted::HoldBrowserCreation(true);
  const int id = Open("https://held.test/");
  std::shared_ptr<web::View> view = Impl().FindView(id);
  web_->CloseView(id);
  ASSERT_EQ(Impl().GetClosingViews().size(), 1u);
  // Checked before Settle: with no browser there is no load end to wait for, so CloseView itself
  // finishes the close.
  EXPECT_TRUE(view->IsClosed());
  Settle();
  EXPECT_TRUE(scripted::EventsOf(EventKind::LoadURL).empty()) << "the engine is not called";
  web_->PurgeClosedViews();
  EXPECT_TRUE(Impl().GetClosingViews().empty());
}

TEST_F(ViewLifecycleTest, PurgeKeepsOnlyViewsStillClosing) {
  std::vector<int> ids;
  for (const char* url : {"https://one.test/", "https://two.test/", "https://three.test/"})
    ids.push_back(Open(url));
  Settle();
  web_->PurgeClosedViews();  // nothing closing yet
  EXPECT_TRUE(Impl().GetClosingViews().empty());

  web_->CloseView(ids[0]);
  // Lets the first view's blank page end before the setting changes for the next one.
  Settle();
  // The middle view's blank page never ends, so it stays closing.
  SetBlankPageEnds(false);
  web_->CloseView(ids[1]);
  Settle();
  // Set back only after Settle, when the middle view's blank page has already been loaded under
  // the old setting.
  SetBlankPageEnds(true);
  web_->CloseView(ids[2]);
  Settle();

  ASSERT_EQ(Impl().GetClosingViews().size(), 3u);
  EXPECT_TRUE(Closing(0)->IsClosed());
  EXPECT_TRUE(Closing(1)->IsClosing());
  EXPECT_TRUE(Closing(2)->IsClosed());
  // Kept by pointer because the purge moves this view from index 1 to index 0.
  std::shared_ptr<web::View> stillClosing = Closing(1);
  web_->PurgeClosedViews();
  ASSERT_EQ(Impl().GetClosingViews().size(), 1u);
  EXPECT_EQ(Closing(0), stillClosing);
  EXPECT_TRUE(Impl().GetOpenViews().empty());

  // Its load end finishes the close; the next purge takes it.
  scripted::EndLoad(stillClosing->GetBrowserId(), 0, 200);
  Settle();
  EXPECT_TRUE(stillClosing->IsClosed());
  web_->PurgeClosedViews();
  EXPECT_TRUE(Impl().GetClosingViews().empty());
}

}  // namespace
}  // namespace webtest
