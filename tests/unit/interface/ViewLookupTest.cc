// Finding an open view by its id, and the two plain operations on it.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "RecordingListener.h"
#include "ScriptedWebTest.h"
#include "View.h"

namespace webtest {
namespace {

using Kind = RecordingListener::Kind;

// A description whose bytes behind the url's NUL are not zero either.
web::ViewDesc PatternedDesc(int width, int height, const std::string& url) {
  web::ViewDesc desc = MakeDesc(width, height, url, true);
  for (size_t i = url.size() + 1; i < sizeof desc.url; ++i) desc.url[i] = char(0x21 + i % 90);
  return desc;
}

web::ViewDesc Filled(unsigned char byte) {
  web::ViewDesc desc;
  std::memset(&desc, byte, sizeof desc);
  return desc;
}

bool SameBytes(const web::ViewDesc& a, const web::ViewDesc& b) {
  return std::memcmp(&a, &b, sizeof(web::ViewDesc)) == 0;
}

// An address in the never-mapped first page.
const char* const kUnreadable = reinterpret_cast<const char*>(16);

std::vector<std::string> LoadedUrls() {
  std::vector<std::string> urls;
  for (const scripted::Event& event : scripted::EventsOf(scripted::EventKind::LoadURL))
    urls.push_back(event.url);
  return urls;
}

class ViewLookup : public ScriptedWebTest {
 protected:
  // Opens a view of `width` on its own page and waits for its text.
  int OpenView(int width, RecordingListener& listener) {
    const std::string url = "https://view" + std::to_string(width) + ".test/";
    scripted::SetPage(url, {{{url, "text of " + url, 200}}});
    const web::ViewDesc desc = PatternedDesc(width, 100, url);
    const int id = web_->CreateView(&desc, &listener);
    EXPECT_GE(id, 1);
    EXPECT_TRUE(listener.WaitForCalls(Kind::FrameText, 1));
    return id;
  }

  // Members, so that they outlive the views, which TearDown closes.
  RecordingListener listener_;
  RecordingListener listeners_[3];
};

TEST_F(ViewLookup, FindsEachOpenViewByItsIdAndNoOther) {
  const int widths[] = {101, 102, 103};
  int ids[3];
  for (int i = 0; i < 3; ++i) ids[i] = OpenView(widths[i], listeners_[i]);

  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(ids[i]);
    std::shared_ptr<web::View> view = Impl().FindView(ids[i]);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetId(), ids[i]);
    EXPECT_EQ(view->GetDesc().width, widths[i]);
  }
  for (int unknown : {-1, 0, ids[2] + 1, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(unknown);
    EXPECT_FALSE(Impl().FindView(unknown));
    web::ViewDesc out = Filled(0xEE);
    EXPECT_FALSE(web_->GetViewInfo(unknown, &out));
    EXPECT_TRUE(SameBytes(out, Filled(0xEE)));
    // Without a view the url is never read: this one would fault.
    web_->Navigate(unknown, kUnreadable);
  }
  Settle();
  EXPECT_TRUE(LoadedUrls().empty());
}

TEST_F(ViewLookup, GetViewInfoCopiesEveryByteOfTheDescription) {
  scripted::SetPage("https://bytes.test/", {{{"https://bytes.test/", "bytes", 200}}});
  const web::ViewDesc desc = PatternedDesc(640, 480, "https://bytes.test/");
  const int id = web_->CreateView(&desc, &listener_);
  ASSERT_GE(id, 1);
  ASSERT_TRUE(listener_.WaitForCalls(Kind::FrameText, 1));

  web::ViewDesc out = Filled(0xEE);
  ASSERT_TRUE(web_->GetViewInfo(id, &out));
  EXPECT_TRUE(SameBytes(out, desc));
}

// Until the engine hands the view its browser, the view exists for
// GetViewInfo but has nothing to navigate: the request is dropped, not kept
// for later.
TEST_F(ViewLookup, NavigateBeforeTheBrowserArrivesIsDropped) {
  scripted::SetPage("https://first.test/", {{{"https://first.test/", "first", 200}}});
  scripted::SetPage("https://later.test/", {{{"https://later.test/", "later", 200}}});
  scripted::HoldBrowserCreation(true);
  const web::ViewDesc desc = PatternedDesc(200, 100, "https://first.test/");
  const int id = web_->CreateView(&desc, &listener_);
  ASSERT_GE(id, 1);

  web::ViewDesc out = Filled(0xEE);
  ASSERT_TRUE(web_->GetViewInfo(id, &out));
  EXPECT_TRUE(SameBytes(out, desc));
  web_->Navigate(id, "https://later.test/");

  scripted::ReleaseHeldBrowsers();
  ASSERT_TRUE(listener_.WaitForCalls(Kind::FrameText, 1));
  Settle();
  EXPECT_TRUE(LoadedUrls().empty());
  EXPECT_EQ(listener_.TextsOf(Kind::FrameText), std::vector<std::string>{"first"});

  // With its browser the same request goes to the main frame, from the
  // caller's thread.
  web_->Navigate(id, "https://later.test/");
  ASSERT_TRUE(listener_.WaitForCalls(Kind::FrameText, 2));
  std::vector<scripted::Event> loads = scripted::EventsOf(scripted::EventKind::LoadURL);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].url, "https://later.test/");
  EXPECT_EQ(loads[0].thread, std::this_thread::get_id());

  // A null url is an empty one.
  web_->Navigate(id, nullptr);
  EXPECT_EQ(LoadedUrls(), (std::vector<std::string>{"https://later.test/", ""}));
}

TEST_F(ViewLookup, AClosingViewIsOutOfReach) {
  SetBlankPageEnds(false);
  const int id = OpenView(300, listener_);
  web_->CloseView(id);
  Settle();
  ASSERT_EQ(Impl().GetClosingViews().size(), 1u);
  ASSERT_EQ(Impl().GetClosingViews()[0]->GetState(), web::Closing);

  EXPECT_FALSE(Impl().FindView(id));
  web::ViewDesc out = Filled(0xEE);
  EXPECT_FALSE(web_->GetViewInfo(id, &out));
  EXPECT_TRUE(SameBytes(out, Filled(0xEE)));
  web_->Navigate(id, "https://later.test/");
  Settle();
  EXPECT_EQ(LoadedUrls(), std::vector<std::string>{"about:blank"});

  // The blank page ends after all, so that the view finishes closing.
  scripted::EndLoad(scripted::LiveBrowsers().at(0), 0, 200);
}

TEST_F(ViewLookup, NoIdMatchesAfterShutdown) {
  const int ids[] = {OpenView(401, listeners_[0]), OpenView(402, listeners_[1])};
  Shutdown();
  for (int id : ids) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(Impl().FindView(id));
    web::ViewDesc out = Filled(0xEE);
    EXPECT_FALSE(web_->GetViewInfo(id, &out));
    EXPECT_TRUE(SameBytes(out, Filled(0xEE)));
  }
}

// The lists belong to their object: a second interface of the process finds
// none of the first one's views.
TEST_F(ViewLookup, AnotherInterfaceFindsNoneOfTheseViews) {
  const int id = OpenView(500, listener_);
  web::WebInterface* other = nullptr;
  ASSERT_TRUE(CreateWebInterface(&other, WEB_SCRIPTED_ENGINE_DIR));
  web::ViewDesc out = Filled(0xEE);
  EXPECT_FALSE(other->GetViewInfo(id, &out));
  EXPECT_TRUE(SameBytes(out, Filled(0xEE)));
  other->Navigate(id, "https://later.test/");
  Settle();
  EXPECT_TRUE(LoadedUrls().empty());
  delete other;
}

}  // namespace
}  // namespace webtest
