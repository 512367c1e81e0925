// The window between the pipe's reader and the UI thread: a reader waits
// while the window is full, goes on as receipts go, on whichever thread,
// returns at once when the window closes, and messages under a key are
// counted as long as they are held.
#include <future>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "MessageWindow.h"
#include "support/WaitFor.h"

namespace chromium {
namespace {

constexpr size_t kBound = 1000;

// A reader of its own that enters messages one after another, as the pipe's
// does, noting each one's receipt.
class Reader {
 public:
  Reader(MessageWindow& window, std::vector<size_t> sizes) : thread_([this, &window, sizes] {
      for (size_t size : sizes) {
        MessageWindow::Receipt receipt = window.Enter(size);
        entered_.Update([&] { receipts_.push_back(std::move(receipt)); });
      }
    }) {}
  ~Reader() { thread_.join(); }

  bool WaitForEntered(size_t count) {
    return entered_.WaitUntil([&] { return receipts_.size() >= count; });
  }
  size_t entered() { return entered_.Read([&] { return receipts_.size(); }); }
  // Gives the receipt of message `index` back on this thread.
  void Release(size_t index) {
    MessageWindow::Receipt released;
    entered_.Update([&] { released.swap(receipts_[index]); });
  }
  bool Refused(size_t index) {
    return entered_.Read([&] { return !receipts_[index]; });
  }

 private:
  e2e::Monitor entered_;
  std::vector<MessageWindow::Receipt> receipts_;
  std::thread thread_;
};

TEST(MessageWindowTest, AReaderWaitsWhileTheWindowIsFullAndGoesOnAsReceiptsGo) {
  MessageWindow window(kBound);
  Reader reader(window, {400, 400, 400, 400});
  // 0 and 400 and 800 bytes held are below the bound: three enter.
  ASSERT_TRUE(reader.WaitForEntered(3));
  EXPECT_EQ(window.heldBytes(), 1200u);
  EXPECT_EQ(reader.entered(), 3u);
  reader.Release(0);
  ASSERT_TRUE(reader.WaitForEntered(4));
  EXPECT_EQ(window.heldBytes(), 1200u);
  for (size_t index : {1, 2, 3}) reader.Release(index);
  EXPECT_EQ(window.heldBytes(), 0u);
}

TEST(MessageWindowTest, AMessageLargerThanTheWholeWindowEntersOnItsOwn) {
  MessageWindow window(kBound);
  Reader reader(window, {5000, 10});
  ASSERT_TRUE(reader.WaitForEntered(1));
  EXPECT_EQ(reader.entered(), 1u);
  reader.Release(0);
  ASSERT_TRUE(reader.WaitForEntered(2));
  EXPECT_EQ(window.heldBytes(), 10u);
  reader.Release(1);
}

TEST(MessageWindowTest, ClosingReleasesAWaitingReaderAndRefusesEveryMessageAfter) {
  MessageWindow window(kBound);
  Reader reader(window, {kBound, 1, 1});
  ASSERT_TRUE(reader.WaitForEntered(1));
  window.Close();
  ASSERT_TRUE(reader.WaitForEntered(3));
  EXPECT_FALSE(reader.Refused(0));
  EXPECT_TRUE(reader.Refused(1));
  EXPECT_TRUE(reader.Refused(2));
  reader.Release(0);
}

TEST(MessageWindowTest, MessagesUnderAKeyAreCountedWhileHeld) {
  MessageWindow window(kBound);
  MessageWindow::Receipt first = window.Enter(10, "A");
  MessageWindow::Receipt other = window.Enter(10, "B");
  MessageWindow::Receipt unkeyed = window.Enter(10);
  MessageWindow::Receipt second = window.Enter(10, "A");
  EXPECT_EQ(window.HeldUnder("A"), 2);
  EXPECT_EQ(window.HeldUnder("B"), 1);
  EXPECT_EQ(window.HeldUnder(""), 0);
  MessageWindow::Receipt copy = first;
  first.reset();
  EXPECT_EQ(window.HeldUnder("A"), 2) << "a copy still holds its message";
  copy.reset();
  EXPECT_EQ(window.HeldUnder("A"), 1);
  second.reset();
  EXPECT_EQ(window.HeldUnder("A"), 0);
}

TEST(MessageWindowTest, AfterAResetReceiptsOfBeforeGiveNothingBack) {
  MessageWindow window(kBound);
  MessageWindow::Receipt old = window.Enter(600, "A");
  window.Close();
  window.Reset();
  MessageWindow::Receipt now = window.Enter(300, "A");
  ASSERT_TRUE(now);
  old.reset();
  EXPECT_EQ(window.heldBytes(), 300u);
  EXPECT_EQ(window.HeldUnder("A"), 1);
  now.reset();
  EXPECT_EQ(window.heldBytes(), 0u);
}

}  // namespace
}  // namespace chromium
