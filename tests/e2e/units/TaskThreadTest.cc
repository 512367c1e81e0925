// Stopping an engine thread: what is queued still runs, unless there is more
// of it than the drain bound allows; then the rest is released unrun, on the
// thread itself, and Stop returns in time.
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "TaskThread.h"

namespace chromium {
namespace {

using namespace std::chrono_literals;

// Captured by every task: notes where it was released.
class Token {
 public:
  Token(std::atomic<int>& releasedOffThread, std::thread::id engineThread)
      : releasedOffThread_(releasedOffThread), engineThread_(engineThread) {}
  ~Token() {
    if (std::this_thread::get_id() != engineThread_) ++releasedOffThread_;
  }

 private:
  std::atomic<int>& releasedOffThread_;
  std::thread::id engineThread_;
};

class TaskThreadTest : public testing::Test {
 protected:
  // The id of the thread that runs `thread`'s tasks.
  static std::thread::id EngineThreadOf(TaskThread& thread) {
    std::promise<std::thread::id> id;
    thread.Post([&] { id.set_value(std::this_thread::get_id()); });
    return id.get_future().get();
  }

  // Posts `count` tasks that each work for `length` and count themselves.
  void PostWork(TaskThread& thread, int count, std::chrono::microseconds length) {
    const std::thread::id engineThread = EngineThreadOf(thread);
    for (int i = 0; i < count; ++i) {
      // Only the task holds its token: a copy here could be the last one.
      auto token = std::make_shared<Token>(releasedOffThread_, engineThread);
      ASSERT_TRUE(thread.Post([this, token = std::move(token), length] {
        const auto end = std::chrono::steady_clock::now() + length;
        while (std::chrono::steady_clock::now() < end) {
        }
        ++ran_;
      }));
    }
  }

  std::atomic<int> ran_{0};
  std::atomic<int> releasedOffThread_{0};
};

TEST_F(TaskThreadTest, StopRunsWhatIsQueuedWithinTheBound) {
  TaskThread thread(TID_UI);
  PostWork(thread, 200, 0us);
  thread.Stop(10s);
  EXPECT_EQ(ran_.load(), 200);
  EXPECT_EQ(releasedOffThread_.load(), 0);
  EXPECT_FALSE(thread.Post([] {})) << "a stopped thread takes no more work";
}

TEST_F(TaskThreadTest, StopDropsABacklogBeyondTheBoundAndReleasesItOnTheThread) {
  constexpr int kTasks = 2000;  // 10 s of work at 5 ms each
  TaskThread thread(TID_UI);
  PostWork(thread, kTasks, 5ms);
  const auto start = std::chrono::steady_clock::now();
  thread.Stop(200ms);
  const auto took = std::chrono::steady_clock::now() - start;
  // The bound plus the task that was running when it passed, with room for
  // a loaded machine; far below the backlog's 10 s.
  EXPECT_LT(took, 3s);
  EXPECT_GT(ran_.load(), 0);
  EXPECT_LT(ran_.load(), kTasks);
  EXPECT_EQ(releasedOffThread_.load(), 0) << "dropped tasks are released on the engine thread";
}

}  // namespace
}  // namespace chromium
