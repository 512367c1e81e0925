// Every load is one reference in EngineModules, and freeing frees each of
// them once.
#include "LoaderFixture.h"

namespace webtest {
namespace {

class References : public LoaderTest {};

TEST_F(References, AFailingCallFreesTheHandlesOfEarlierCallsToo) {
  EngineDirectory complete("complete");
  EngineDirectory broken("without-ffmpegsumo", 1);
  web::WebInterface* first = nullptr;
  web::WebInterface* second = nullptr;
  ASSERT_TRUE(Create(&first, complete.Text()));
  ASSERT_TRUE(Create(&second, complete.Text()));
  EXPECT_NE(first, second);

  // Eight entries, each file twice; the second load only counted another
  // reference, so each companion logged a single load.
  const std::vector<HMODULE> once = Handles(complete);
  std::vector<HMODULE> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(web::EngineModules, twice);
  EXPECT_EQ(log_.Lines(), kCompanionsLoaded);

  web::WebInterface* out = kUntouched;
  EXPECT_FALSE(Create(&out, broken.Text()));
  EXPECT_EQ(out, kUntouched);
  EXPECT_TRUE(web::EngineModules.empty());
  // Every reference went: each companion unloaded, in the order of the list.
  EXPECT_EQ(log_.Lines(), Concat(kCompanionsLoaded, kCompanionsUnloaded));
  ExpectUnloaded(complete);
  ExpectUnloaded(broken);

  delete first;
  delete second;
}

TEST_F(References, FreeingTwiceFreesNothingTheSecondTime) {
  EngineDirectory dir("complete");
  web::FreeEngineLibraries();  // an empty list: nothing to do
  EXPECT_TRUE(log_.Lines().empty());

  web::WebInterface* web = nullptr;
  ASSERT_TRUE(Create(&web, dir.Text()));
  delete web;
  web::FreeEngineLibraries();
  const Lines afterFirst = log_.Lines();
  EXPECT_EQ(afterFirst, Concat(kCompanionsLoaded, kCompanionsUnloaded));

  web::FreeEngineLibraries();
  EXPECT_TRUE(web::EngineModules.empty());
  EXPECT_EQ(log_.Lines(), afterFirst);

  // The libraries were gone for good: the next call loads them afresh.
  ASSERT_TRUE(Create(&web, dir.Text()));
  EXPECT_EQ(web::EngineModules, Handles(dir));
  EXPECT_EQ(log_.Lines(), Concat(afterFirst, kCompanionsLoaded));
  delete web;
  web::FreeEngineLibraries();
}

}  // namespace
}  // namespace webtest
