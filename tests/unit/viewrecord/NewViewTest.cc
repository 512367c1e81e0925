// A view as CreateView makes it, before the engine has given it anything,
// and the closing protocol's steps on a view without a browser.
#include <gtest/gtest.h>

#include <cstring>

#include "BrowserHandler.h"
#include "RecordingListener.h"
#include "ScriptedWebTest.h"
#include "View.h"

namespace webtest {
namespace {

class NewView : public ScriptedWebTest {
 protected:
  NewView() {
    desc_ = MakeDesc(320, 240, "https://new.test/");
    // The bytes behind the url's NUL are part of the record as well.
    for (size_t i = 20; i < sizeof desc_.url; ++i) desc_.url[i] = char('a' + i % 26);
  }

  web::ViewDesc desc_;
  RecordingListener listener_;
};

TEST_F(NewView, IsOpenWithoutIdOrBrowserAndAnswersItsRectangle) {
  web::View view(desc_, &listener_);
  EXPECT_EQ(view.GetState(), web::Open);
  EXPECT_FALSE(view.IsClosing());
  EXPECT_FALSE(view.IsClosed());
  EXPECT_EQ(view.GetId(), -1);
  EXPECT_FALSE(view.GetBrowser());
  EXPECT_EQ(view.GetBrowserId(), 0);
  EXPECT_EQ(view.GetListener().get(), &listener_);
  EXPECT_EQ(std::memcmp(&view.GetDesc(), &desc_, sizeof desc_), 0);
  CefRect rect(7, 7, 7, 7);
  view.GetViewRect(rect);
  EXPECT_EQ(rect, CefRect(0, 0, 320, 240));
}

// Without a browser every step that would reach the engine is dropped:
// loads are neither sent nor queued, the close ends at once, and the
// finish of a close only stores Closed.
TEST_F(NewView, WithoutABrowserNothingReachesTheEngine) {
  web::View view(desc_, &listener_);
  view.LoadURL("https://dropped.test/");
  view.LoadURL(CefString("https://dropped-too.test/"));
  EXPECT_EQ(view.GetState(), web::Open);

  view.Close();
  EXPECT_EQ(view.GetState(), web::Closed);
  EXPECT_FALSE(view.GetListener());

  ASSERT_TRUE(scripted::RunOn(TID_UI, [&view] { view.FinishClose(); }));
  EXPECT_EQ(view.GetState(), web::Closed);
  Settle();
  EXPECT_TRUE(scripted::Events().empty());
  EXPECT_TRUE(listener_.Calls().empty());
}

}  // namespace
}  // namespace webtest
