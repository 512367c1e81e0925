// Which paths the loader forms from the directory text, and in which order
// it loads them.
#include <filesystem>

#include "LoaderFixture.h"

#if !defined(_WIN32)
#include <dlfcn.h>
#include <link.h>
#endif

namespace webtest {
namespace {

class LoadOrder : public LoaderTest {};

TEST_F(LoadOrder, LoadsTheFourFilesInOrderAndKeepsThemPastTheInterface) {
  EngineDirectory dir("complete");
  web::WebInterface* web = nullptr;
  ASSERT_TRUE(Create(&web, dir.Text()));
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(web::EngineModules, Handles(dir));
  EXPECT_EQ(log_.Lines(), kCompanionsLoaded);

  delete web;
  EXPECT_EQ(web::EngineModules.size(), 4u);
  EXPECT_EQ(log_.Lines(), kCompanionsLoaded);

  // First loaded, first freed: ffmpegsumo goes before GLESv2 and EGL.
  web::FreeEngineLibraries();
  EXPECT_TRUE(web::EngineModules.empty());
  EXPECT_EQ(log_.Lines(), Concat(kCompanionsLoaded, kCompanionsUnloaded));
  ExpectUnloaded(dir);
}

// Switches the working directory for the length of a test.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::filesystem::path& dir)
      : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~WorkingDirectory() { std::filesystem::current_path(saved_); }

 private:
  std::filesystem::path saved_;
};

// An empty text gives paths that begin at the root, never paths relative to
// the working directory, although that holds every file.
TEST_F(LoadOrder, EmptyDirectoryTextLoadsFromTheRoot) {
  ASSERT_FALSE(std::filesystem::exists(std::string("/") + kEngineFiles[0].name))
      << "this machine has an engine at its root";
  EngineDirectory dir("working");
  WorkingDirectory working(dir.Text());

  web::WebInterface* out = kUntouched;
  EXPECT_FALSE(Create(&out, ""));
  EXPECT_EQ(out, kUntouched);
  EXPECT_TRUE(web::EngineModules.empty());
  EXPECT_TRUE(log_.Lines().empty());

  // The same files named relative to the working directory do load.
  ASSERT_TRUE(Create(&out, "."));
  EXPECT_EQ(log_.Lines(), kCompanionsLoaded);
  delete out;
  web::FreeEngineLibraries();
}

#if !defined(_WIN32)
// The path the dynamic loader was given for a module it loaded.
std::string PathAsLoaded(HMODULE module) {
  link_map* map = nullptr;
  if (dlinfo(reinterpret_cast<void*>(module), RTLD_DI_LINKMAP, &map) != 0 || !map) return "";
  return map->l_name;
}
#endif

class TrailingSeparator : public LoaderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TrailingSeparator, IsKeptAndDoubled) {
  EngineDirectory dir("trailing");
  const std::string text = dir.Text() + GetParam();
  web::WebInterface* web = nullptr;
  ASSERT_TRUE(Create(&web, text));
  EXPECT_EQ(web::EngineModules, Handles(dir));
  EXPECT_EQ(log_.Lines(), kCompanionsLoaded);
#if !defined(_WIN32)
  // The companions were first loaded by this call, so their paths are the
  // library's own text: the directory text as given, then the file name.
  for (int i = 1; i < kEngineFileCount; ++i) {
    EXPECT_EQ(PathAsLoaded(web::EngineModules[i]), text + "/" + kEngineFiles[i].name);
  }
#endif
  delete web;
  web::FreeEngineLibraries();
}

#if defined(_WIN32)
INSTANTIATE_TEST_SUITE_P(Separators, TrailingSeparator, ::testing::Values("/", "\\"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.index == 0 ? "Slash" : "Backslash");
                         });
#else
INSTANTIATE_TEST_SUITE_P(Separators, TrailingSeparator, ::testing::Values("/"),
                         [](const ::testing::TestParamInfo<const char*>&) {
                           return std::string("Slash");
                         });
#endif

}  // namespace
}  // namespace webtest
