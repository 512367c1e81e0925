// Deleting the interface: what it releases, in which order, and everything
// it leaves alone.
#include <gtest/gtest.h>

#include <memory>

#include "EngineFileNames.h"
#include "EngineModules.h"
#include "LoadedModules.h"
#include "RecordingListener.h"
#include "ScriptedWebTest.h"
#include "View.h"
#include "include/cef_app.h"

namespace webtest {
namespace {

using Kind = RecordingListener::Kind;

// The interface is deleted by the test itself; what it leaves running is
// stopped here.
class Destruction : public ScriptedWebTest {
 protected:
  void SetUp() override {
    ScriptedWebTest::SetUp();
    SetBlankPageEnds(false);
  }
  void TearDown() override {
    if (!web_) {
      CefShutdown();
      web::FreeEngineLibraries();
    }
    ScriptedWebTest::TearDown();
  }

  // Opens a view on a page of its own and waits until it has its browser.
  int OpenView(const std::string& url, RecordingListener& listener) {
    scripted::SetPage(url, {{{url, "text of " + url, 200}}});
    const web::ViewDesc desc = MakeDesc(100, 100, url);
    const int id = web_->CreateView(&desc, &listener);
    EXPECT_GE(id, 1);
    EXPECT_TRUE(listener.WaitForCalls(Kind::FrameText, 1));
    return id;
  }

  // A view that stays Closing: its blank page never ends loading.
  int ClosingView(const std::string& url, RecordingListener& listener) {
    const int id = OpenView(url, listener);
    web_->CloseView(id);
    return id;
  }

  void DeleteInterface() {
    delete web_;
    web_ = nullptr;
  }

  RecordingListener openListener_;
  RecordingListener closingListener_;
};

TEST_F(Destruction, ClosesNothingAndLeavesTheEngineAndItsLibrariesAlone) {
  OpenView("https://open.test/", openListener_);
  ClosingView("https://closing.test/", closingListener_);
  Settle();
  std::weak_ptr<web::View> views[] = {Impl().GetOpenViews().at(0), Impl().GetClosingViews().at(0)};
  const std::vector<int> browsers = scripted::LiveBrowsers();
  ASSERT_EQ(browsers.size(), 2u);
  const size_t openCalls = openListener_.Calls().size();
  const size_t closingCalls = closingListener_.Calls().size();
  scripted::ClearEvents();

  DeleteInterface();

  for (const std::weak_ptr<web::View>& view : views) EXPECT_TRUE(view.expired());
  EXPECT_TRUE(scripted::IsRunning());
  EXPECT_EQ(scripted::ShutdownCalls(), 0);
  EXPECT_EQ(scripted::LiveBrowsers(), browsers);
  EXPECT_EQ(web::EngineModules.size(), 4u);
  for (int i = 0; i < kEngineFileCount; ++i) EXPECT_TRUE(IsLoaded(ScriptedEngineFile(i))) << i;

  // The browsers live on, but their handlers find their views gone and pass
  // nothing on: no listener call, no text request, no popup load, no close.
  for (int browser : browsers) {
    scripted::Paint(browser, PET_VIEW, 10, 10, 0xFF000000);
    scripted::ChangeAddress(browser, 0, "https://moved.test/");
    scripted::ChangeCursor(browser, CT_HAND);
    scripted::RequestPopup(browser, "https://popup.test/");
    scripted::EndLoad(browser, 0, 200);
  }
  Settle();
  EXPECT_EQ(openListener_.Calls().size(), openCalls);
  EXPECT_EQ(closingListener_.Calls().size(), closingCalls);
  EXPECT_TRUE(scripted::Events().empty());
}

// What the test sees of the moment each reference goes.
class ReleaseLog {
 public:
  // `app` is the interface's application object. The log keeps the test's
  // only reference to it, so the interface still holds it while it has more
  // than that one.
  explicit ReleaseLog(CefRefPtr<CefBrowserProcessHandler> app) : app_(app) {}

  void Record(const std::string& what) {
    entries_.push_back(what + (app_->HasOneRef() ? ", app released" : ", app held"));
  }
  const std::vector<std::string>& Entries() const { return entries_; }
  bool AppReleased() const { return app_->HasOneRef(); }

 private:
  CefRefPtr<CefBrowserProcessHandler> app_;
  std::vector<std::string> entries_;
};

// Records when the last copy of the host's cookie callable goes, which is
// when the cookie visitor that keeps it is destroyed.
struct CallableToken {
  explicit CallableToken(ReleaseLog& log) : log(log) {}
  ~CallableToken() { log.Record("cookie callable"); }
  ReleaseLog& log;
};

// The lists hold the only references to their views. To see the moment the
// interface lets go of each, the test puts a reference of its own making in
// place of every entry; its release is recorded and then lets go of the
// view.
void RecordReleases(const std::vector<std::shared_ptr<web::View>>& list, const std::string& name,
                    ReleaseLog& log) {
  auto& entries = const_cast<std::vector<std::shared_ptr<web::View>>&>(list);
  for (std::shared_ptr<web::View>& entry : entries) {
    std::shared_ptr<web::View> view = entry;
    const std::string what = name + " view " + std::to_string(view->GetId());
    entry = std::shared_ptr<web::View>(view.get(), [view, what, &log](web::View*) mutable {
      log.Record(what);
      view.reset();
    });
  }
}

TEST_F(Destruction, ReleasesVisitorThenClosingListThenOpenListThenApp) {
  RecordingListener listeners[4];
  const int open1 = OpenView("https://open1.test/", listeners[0]);
  const int open2 = OpenView("https://open2.test/", listeners[1]);
  const int closingFirst = OpenView("https://closing1.test/", listeners[2]);
  const int closingSecond = OpenView("https://closing2.test/", listeners[3]);
  // Closed in the reverse order of their ids, so that the list order is not
  // the id order.
  web_->CloseView(closingSecond);
  web_->CloseView(closingFirst);

  ASSERT_TRUE(scripted::BrowserProcessHandler());
  ReleaseLog log(scripted::BrowserProcessHandler());
  web_->GetCookies("https://open1.test/", nullptr, 0,
                   [token = std::make_shared<CallableToken>(log)](const char*, const char*) {},
                   false);
  Settle();
  // The engine lets go of the application object when it stops; the
  // interface stays the only holder besides this test.
  CefShutdown();
  ASSERT_FALSE(log.AppReleased());
  ASSERT_TRUE(log.Entries().empty());

  RecordReleases(Impl().GetClosingViews(), "closing", log);
  RecordReleases(Impl().GetOpenViews(), "open", log);
  DeleteInterface();

  const auto entry = [](const std::string& what) { return what + ", app held"; };
  EXPECT_EQ(log.Entries(),
            (std::vector<std::string>{
                entry("cookie callable"),
                entry("closing view " + std::to_string(closingSecond)),
                entry("closing view " + std::to_string(closingFirst)),
                entry("open view " + std::to_string(open1)),
                entry("open view " + std::to_string(open2)),
            }));
  EXPECT_TRUE(log.AppReleased());
}

}  // namespace
}  // namespace webtest
