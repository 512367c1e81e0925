// A view's state is written and read by the host's thread and the engine's
// UI thread at the same time. Run under ThreadSanitizer, this shows that
// every access is atomic: the host stores Closing or Closed and polls for
// Closed while the UI thread reads Closing at load ends and stores Closed.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "ScriptedWebTest.h"
#include "View.h"

namespace webtest {
namespace {

constexpr int kViews = 24;
constexpr int kFrames = 6;

class StateSharing : public ScriptedWebTest {
 protected:
  void SetUp() override {
    ScriptedWebTest::SetUp();
    scripted::PageScript page;
    for (int i = 0; i < kFrames; ++i) page.frames.push_back({"https://shared.test/", "", 200});
    page.paints = 0;
    scripted::SetPage("https://shared.test/", page);
  }

  // Polls the closing list, as a host does, until every view is purged.
  bool PurgeUntilEmpty() {
    const auto deadline = std::chrono::steady_clock::now() + kEngineTimeout;
    while (!Impl().GetClosingViews().empty()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      web_->PurgeClosedViews();
      std::this_thread::yield();
    }
    return true;
  }
};

TEST_F(StateSharing, HostAndUiThreadChangeAndReadTheStateTogether) {
  const web::ViewDesc desc = MakeDesc(32, 32, "https://shared.test/");
  std::vector<std::weak_ptr<web::View>> views;
  // Each view is closed while the UI thread may still be creating its
  // browser or ending the loads of its frames: some close at once, the
  // others through their blank page.
  for (int i = 0; i < kViews; ++i) {
    const int id = web_->CreateView(&desc, nullptr);
    ASSERT_GE(id, 1);
    views.push_back(Impl().FindView(id));
    if (i % 2 == 1) {
      web_->CloseView(id - 1);
      web_->CloseView(id);
    }
  }
  ASSERT_TRUE(PurgeUntilEmpty());
  for (const std::weak_ptr<web::View>& view : views) EXPECT_TRUE(view.expired());
  // Every view that had a browser when it closed asked the engine to close it.
  Settle();
  const size_t closed = scripted::EventsOf(scripted::EventKind::CloseBrowser).size();
  EXPECT_EQ(closed + scripted::LiveBrowsers().size(), size_t{kViews});
}

}  // namespace
}  // namespace webtest
