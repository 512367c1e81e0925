// An engine directory without one of its libraries: the loading stops at
// the missing file and everything loaded up to it is freed again.
#include "LoaderFixture.h"

namespace webtest {
namespace {

struct MissingFileCase {
  const char* label;
  int missing;
  Lines log;  // the companions' own record of the call
};

void PrintTo(const MissingFileCase& c, std::ostream* os) { *os << c.label; }

class MissingFile : public LoaderTest, public ::testing::WithParamInterface<MissingFileCase> {};

TEST_P(MissingFile, FailsFreesWhatItLoadedAndLeavesOutAlone) {
  const MissingFileCase& c = GetParam();
  EngineDirectory dir(c.label, c.missing);
  ASSERT_FALSE(dir.Has(c.missing));

  web::WebInterface* out = kUntouched;
  EXPECT_FALSE(Create(&out, dir.Text()));

  EXPECT_EQ(out, kUntouched);
  EXPECT_TRUE(web::EngineModules.empty());
  EXPECT_EQ(log_.Lines(), c.log);
  ExpectUnloaded(dir);
}

// The files after the missing one are never tried: no "load" line of theirs.
// Without libcef nothing is loaded, although this process has libcef loaded
// already as its load-time import.
INSTANTIATE_TEST_SUITE_P(
    EachFile, MissingFile,
    ::testing::Values(
        MissingFileCase{"without-libcef", 0, {}},
        MissingFileCase{"without-ffmpegsumo", 1, {}},
        MissingFileCase{"without-GLESv2", 2, {LoadLine(1), UnloadLine(1)}},
        MissingFileCase{"without-EGL", 3,
                        {LoadLine(1), LoadLine(2), UnloadLine(1), UnloadLine(2)}}),
    [](const ::testing::TestParamInfo<MissingFileCase>& info) {
      std::string name = info.param.label;
      std::erase(name, '-');
      return name;
    });

}  // namespace
}  // namespace webtest
