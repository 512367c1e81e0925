// The browser's profile directory: one the engine makes, or one the host
// names that is not there yet, is readable by the user alone; one the host
// already has is used as it is.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "ProfileDirectory.h"

namespace chromium {
namespace {

namespace fs = std::filesystem;

// The mode bits of `path` in octal, or "none" when it is not there.
std::string ModeOf(const fs::path& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return "none";
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(status.st_mode & 07777));
  return text;
}

class ProfileDirectoryTest : public testing::Test {
 protected:
  void SetUp() override {
    // The usual mask, which leaves new directories readable by everyone.
    previousMask_ = umask(022);
    scratch_ = fs::temp_directory_path() / ("profile-test-" + std::to_string(getpid()));
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
  }
  void TearDown() override {
    fs::remove_all(scratch_);
    umask(previousMask_);
  }

  mode_t previousMask_ = 0;
  fs::path scratch_;
};

TEST_F(ProfileDirectoryTest, OneOfTheEnginesOwnIsPrivateAndGoesAway) {
  ProfileDirectory profile;
  ASSERT_TRUE(profile.Prepare(""));
  const fs::path made = profile.path();
  EXPECT_EQ(ModeOf(made), "0700");
  profile.Remove();
  EXPECT_FALSE(fs::exists(made));
}

struct NamedCase {
  const char* name;
  const char* path;  // under the scratch directory
};
void PrintTo(const NamedCase& named, std::ostream* out) { *out << named.path; }

class NewNamedProfileTest : public ProfileDirectoryTest, public testing::WithParamInterface<NamedCase> {};

TEST_P(NewNamedProfileTest, IsMadeReadableByTheUserAloneAndKept) {
  const fs::path path = scratch_ / GetParam().path;
  ProfileDirectory profile;
  ASSERT_TRUE(profile.Prepare(path.string()));
  EXPECT_EQ(ModeOf(path), "0700");
  profile.Remove();
  EXPECT_TRUE(fs::is_directory(path)) << "the host's path stays";
}

INSTANTIATE_TEST_SUITE_P(Paths, NewNamedProfileTest,
                         testing::Values(NamedCase{"InAnExistingDirectory", "profile"},
                                         NamedCase{"UnderMissingParents", "missing/parents/profile"},
                                         NamedCase{"WithATrailingSlash", "profile/"}),
                         [](const testing::TestParamInfo<NamedCase>& info) { return info.param.name; });

TEST_F(ProfileDirectoryTest, AnExistingDirectoryOfTheHostKeepsItsMode) {
  const fs::path path = scratch_ / "shared";
  fs::create_directory(path);
  ASSERT_EQ(chmod(path.c_str(), 0750), 0);
  ProfileDirectory profile;
  ASSERT_TRUE(profile.Prepare(path.string()));
  EXPECT_EQ(ModeOf(path), "0750");
  EXPECT_EQ(profile.path(), path.string());
}

TEST_F(ProfileDirectoryTest, APathThatIsAFileIsRefused) {
  const fs::path path = scratch_ / "file";
  std::ofstream(path) << "not a directory";
  ProfileDirectory profile;
  EXPECT_FALSE(profile.Prepare(path.string()));
  EXPECT_TRUE(fs::is_regular_file(path));
}

}  // namespace
}  // namespace chromium
