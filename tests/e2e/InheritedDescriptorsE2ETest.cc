// What the host has open reaches none of the browser's processes, even a
// descriptor the host left open across exec.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "support/ProcessScan.h"
#include "support/WebE2ETest.h"

namespace e2e {
namespace {

// Far above the descriptors a test process has open on its own.
constexpr int kHostDescriptor = 200;

std::string Target(const std::filesystem::path& link) {
  std::error_code error;
  std::filesystem::path target = std::filesystem::read_symlink(link, error);
  return error ? std::string() : target.string();
}

class InheritedDescriptorsE2ETest : public WebE2ETest {
 protected:
  void SetUp() override {
    server_.Page("/page", "<html><body>page text</body></html>");
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);  // without close-on-exec, as a careless host opens it
    ASSERT_EQ(dup2(ends[0], kHostDescriptor), kHostDescriptor);
    close(ends[0]);
    writeEnd_ = ends[1];
    hostPipe_ = Target("/proc/self/fd/" + std::to_string(kHostDescriptor));
    ASSERT_FALSE(hostPipe_.empty());
    StartWeb();
  }
  void TearDown() override {
    WebE2ETest::TearDown();
    close(kHostDescriptor);
    close(writeEnd_);
  }

  int writeEnd_ = -1;
  std::string hostPipe_;  // what /proc shows the descriptor as: "pipe:[inode]"
};

TEST_F(InheritedDescriptorsE2ETest, AHostDescriptorWithoutCloseOnExecIsInNoBrowserProcess) {
  RecordingViewListener& listener = NewListener();
  ASSERT_GE(OpenView("/page", listener), 1);
  ASSERT_TRUE(listener.WaitForText("page text"));
  const std::vector<ProcessInfo> processes = Descendants();
  ASSERT_GE(processes.size(), 2u) << "the browser and a renderer at least";
  for (const ProcessInfo& process : processes) {
    const std::filesystem::path fds = "/proc/" + std::to_string(process.pid) + "/fd";
    std::error_code error;
    std::filesystem::directory_iterator entries(fds, error);
    // A process that exited meanwhile holds nothing; one that is alive must
    // let us look.
    if (error && !IsAlive(process.pid)) continue;
    ASSERT_FALSE(error) << fds << ": " << error.message() << " (" << process.commandLine << ")";
    int open = 0;
    for (const auto& entry : entries) {
      ++open;
      EXPECT_NE(Target(entry.path()), hostPipe_) << entry.path() << " of " << process.commandLine;
    }
    EXPECT_GT(open, 0) << process.commandLine;
  }
}

}  // namespace
}  // namespace e2e
