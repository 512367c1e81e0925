// A view's state is written and read by the host's thread and the engine's
// UI thread at the same time. Run under ThreadSanitizer, this shows that
// every access is atomic: the host stores Closing and polls for Closed
// while the UI thread reads Closing at load ends and stores Closed.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "ScriptedWebTest.h"
#include "View.h"

namespace webtest {
namespace {

constexpr int kViews = 24;

class StateSharing : public ScriptedWebTest {
 protected:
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
  std::vector<int> ids;
  for (int i = 0; i < kViews; ++i) {
    ids.push_back(web_->CreateView(&desc, nullptr));
    ASSERT_GE(ids.back(), 1);
  }
  Settle();
  std::vector<std::weak_ptr<web::View>> views;
  for (int id : ids) views.push_back(Impl().FindView(id));

  // The host stores Closing in each view while the UI thread ends the blank
  // pages of the ones closed before, reading Closing and storing Closed;
  // meanwhile and afterwards the host polls for Closed.
  for (int id : ids) web_->CloseView(id);
  ASSERT_TRUE(PurgeUntilEmpty());

  for (const std::weak_ptr<web::View>& view : views) EXPECT_TRUE(view.expired());
  Settle();
  EXPECT_EQ(scripted::EventsOf(scripted::EventKind::CloseBrowser).size(), size_t{kViews});
  EXPECT_TRUE(scripted::LiveBrowsers().empty());
}

}  // namespace
}  // namespace webtest
