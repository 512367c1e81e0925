#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "CookieRecorder.h"
#include "EngineThreadGate.h"
#include "ScriptedWebTest.h"

namespace webtest {
namespace {

constexpr char kUrl[] = "http://jar.test/";

// The cookies of kUrl, in the order the engine visits them.
std::vector<NameValue> Jar() {
  return {{"alpha", "1"}, {"beta", "2"}, {"Gamma", "3"}, {"", "nameless"}, {"delta", ""},
          {"caf\xC3\xA9", "\xE2\x9C\x93 d\xC3\xA9j\xC3\xA0"}};
}

std::vector<NameValue> SortedJar() {
  std::vector<NameValue> jar = Jar();
  std::sort(jar.begin(), jar.end());
  return jar;
}

// A started interface and a jar of cookies for kUrl.
class GetCookiesTest : public ScriptedWebTest {
 protected:
  void SetUp() override {
    ScriptedWebTest::SetUp();
    for (const auto& [name, value] : Jar()) ASSERT_TRUE(scripted::PreloadCookie(kUrl, name, value));
  }

  // A visit of every cookie of `url` to `recorder`, waited for.
  void GetAll(const char* url, CookieRecorder& recorder, bool includeHttpOnly = false) {
    web_->GetCookies(url, nullptr, 0, recorder.Callback(), includeHttpOnly);
    Settle();
  }

  // Members, so that they outlive any visit the engine still runs before
  // TearDown stops it.
  CookieRecorder first_, second_;
};

// --- The name filter -------------------------------------------------------

struct FilterCase {
  const char* name;
  std::vector<std::string> names;
  int count;          // passed as given
  bool nullNames;     // pass a null array
  std::vector<NameValue> expected;  // sorted
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class CookieFilter : public GetCookiesTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(CookieFilter, ReportsExactlyTheCookiesWhoseNamesPass) {
  const FilterCase& c = GetParam();
  std::vector<const char*> names;
  for (const std::string& name : c.names) names.push_back(name.c_str());
  web_->GetCookies(kUrl, c.nullNames ? nullptr : names.data(), c.count, first_.Callback(), false);
  Settle();
  EXPECT_EQ(first_.SortedCookies(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, CookieFilter,
    ::testing::Values(
        FilterCase{"NoFilter", {}, 0, true, SortedJar()},
        FilterCase{"NegativeCountReadsNoNames", {}, -3, true, SortedJar()},
        FilterCase{"OnlyTheFirstCountNames", {"alpha", "beta"}, 1, false, {{"alpha", "1"}}},
        FilterCase{"SeveralNames", {"Gamma", "alpha", "zeta"}, 3, false,
                   {{"Gamma", "3"}, {"alpha", "1"}}},
        FilterCase{"DuplicateNameReportsOnce", {"beta", "beta"}, 2, false, {{"beta", "2"}}},
        FilterCase{"EmptyNameIsAFilter", {""}, 1, false, {{"", "nameless"}}},
        FilterCase{"EmptyValue", {"delta"}, 1, false, {{"delta", ""}}},
        FilterCase{"CaseMatters", {"gamma", "ALPHA"}, 2, false, {}},
        FilterCase{"BlanksMatter", {" beta", "beta ", "al pha"}, 3, false, {}},
        FilterCase{"NoMatch", {"zeta"}, 1, false, {}},
        // UTF-8 names and values come through byte for byte, and a filter
        // entry matches a name only byte for byte: neither a decomposed
        // accent nor another letter case.
        FilterCase{"Utf8NameAndValue", {"caf\xC3\xA9"}, 1, false,
                   {{"caf\xC3\xA9", "\xE2\x9C\x93 d\xC3\xA9j\xC3\xA0"}}},
        FilterCase{"Utf8NameOnlyByteForByte", {"cafe\xCC\x81", "CAF\xC3\x89"}, 2, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- HTTP-only cookies -----------------------------------------------------

class HttpOnlyCookies : public GetCookiesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HttpOnlyCookies, AreReportedOnlyWhenAskedFor) {
  ASSERT_TRUE(scripted::PreloadCookie(kUrl, "secret", "s", /*httpOnly=*/true));
  GetAll(kUrl, first_, /*includeHttpOnly=*/GetParam());

  std::vector<NameValue> expected = Jar();
  if (GetParam()) expected.push_back({"secret", "s"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(first_.SortedCookies(), expected);
}

INSTANTIATE_TEST_SUITE_P(Flag, HttpOnlyCookies, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Included" : "LeftOut"; });

// --- Visits that find nothing ----------------------------------------------

struct EmptyVisitCase {
  const char* name;
  const char* url;
};

void PrintTo(const EmptyVisitCase& c, std::ostream* os) { *os << c.name; }

class EmptyVisit : public GetCookiesTest, public ::testing::WithParamInterface<EmptyVisitCase> {};

TEST_P(EmptyVisit, NeverCallsTheCallable) {
  GetAll(GetParam().url, first_, /*includeHttpOnly=*/true);
  EXPECT_TRUE(first_.Calls().empty());
}

INSTANTIATE_TEST_SUITE_P(Urls, EmptyVisit,
                         ::testing::Values(EmptyVisitCase{"EmptyUrl", ""},
                                           EmptyVisitCase{"UrlWithoutCookies", "http://elsewhere.test/"},
                                           EmptyVisitCase{"NotAUrl", "jar.test"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GetCookiesTest, EmptyCallableRunsTheVisitThroughAndLeavesTheVisitorUsable) {
  web_->GetCookies(kUrl, nullptr, 0, web::CookieCallback(), true);
  Settle();
  GetAll(kUrl, first_);
  EXPECT_EQ(first_.SortedCookies(), SortedJar());
}

TEST_F(GetCookiesTest, CallbackRunsOnTheEngineIoThreadOnly) {
  GetAll(kUrl, first_);
  const auto calls = first_.Calls();
  ASSERT_EQ(calls.size(), Jar().size());
  for (const auto& call : calls) {
    SCOPED_TRACE(call.cookie.first);
    EXPECT_EQ(call.thread, scripted::IoThread());
    EXPECT_NE(call.thread, std::this_thread::get_id());
  }
}

// --- A later GetCookies takes over -----------------------------------------

// The callback of the first visit calls GetCookies itself on the IO thread,
// at its first cookie: the rest of that visit is judged by the second
// filter and goes to the second callable, and so does the second visit.
// A lock held around the callback would deadlock here.
TEST_F(GetCookiesTest, GetCookiesFromTheCallbackTakesOverTheRestOfTheVisit) {
  first_.SetDuringCall([this](const CookieRecorder::Call&) {
    if (first_.Calls().size() != 1) return;
    static const char* betaOnly[] = {"beta"};
    web_->GetCookies(kUrl, betaOnly, 1, second_.Callback(), false);
  });
  web_->GetCookies(kUrl, nullptr, 0, first_.Callback(), false);
  Settle();

  EXPECT_EQ(first_.Cookies(), (std::vector<NameValue>{{"alpha", "1"}}));
  EXPECT_EQ(second_.Cookies(), (std::vector<NameValue>{{"beta", "2"}, {"beta", "2"}}));
}

// Both calls come before the engine runs the first visit: every cookie of
// both visits goes through the second filter to the second callable.
TEST_F(GetCookiesTest, SecondGetCookiesBeforeTheFirstVisitRunsTakesItOver) {
  EngineThreadGate gate;
  ASSERT_TRUE(gate.Close(TID_IO));
  const char* gammaOnly[] = {"Gamma"};
  web_->GetCookies(kUrl, nullptr, 0, first_.Callback(), false);
  web_->GetCookies(kUrl, gammaOnly, 1, second_.Callback(), false);
  gate.Open();
  Settle();

  EXPECT_TRUE(first_.Calls().empty());
  EXPECT_EQ(second_.Cookies(), (std::vector<NameValue>{{"Gamma", "3"}, {"Gamma", "3"}}));
}

// The host keeps replacing the filter and callable while the IO thread
// runs the earlier visits: a cookie judged by one GetCookies' filter must
// never reach another's callable (and, under ThreadSanitizer, the
// replacement must not race with the visits).
TEST_F(GetCookiesTest, ReplacementsDuringVisitsKeepEachFilterWithItsCallable) {
  CookieRecorder* recorders[2] = {&first_, &second_};
  const char* filters[2][1] = {{"alpha"}, {"beta"}};
  constexpr int kCalls = 400;
  for (int i = 0; i < kCalls; ++i) {
    web_->GetCookies(kUrl, filters[i % 2], 1, recorders[i % 2]->Callback(), false);
  }
  Settle();

  for (int r = 0; r < 2; ++r) {
    SCOPED_TRACE(filters[r][0]);
    for (const auto& cookie : recorders[r]->Cookies()) EXPECT_EQ(cookie.first, filters[r][0]);
  }
  // The last visit runs after the last replacement.
  EXPECT_FALSE(recorders[(kCalls - 1) % 2]->Calls().empty());
}

// --- No visitor, no manager ------------------------------------------------

// A second interface of the process has had no Startup of its own, so it
// has no visitor, although the engine runs.
TEST_F(GetCookiesTest, InterfaceWithoutStartupVisitsNothing) {
  web::WebInterface* other = nullptr;
  ASSERT_TRUE(CreateWebInterface(&other, WEB_SCRIPTED_ENGINE_DIR));
  other->GetCookies(kUrl, nullptr, 0, first_.Callback(), true);
  Settle();
  delete other;
  EXPECT_TRUE(first_.Calls().empty());

  GetAll(kUrl, second_);
  EXPECT_EQ(second_.SortedCookies(), SortedJar());
}

TEST_F(GetCookiesTest, AfterShutdownTheEngineGivesNoManagerAndNothingIsVisited) {
  Shutdown();
  web_->GetCookies(kUrl, nullptr, 0, first_.Callback(), true);
  Settle();
  EXPECT_TRUE(first_.Calls().empty());
}

class GetCookiesBeforeStartup : public ScriptedWebTest {
 protected:
  bool StartEngine() const override { return false; }
  CookieRecorder first_;
};

TEST_F(GetCookiesBeforeStartup, NeitherVisitorNorManagerAndNothingIsVisited) {
  ASSERT_TRUE(scripted::PreloadCookie(kUrl, "alpha", "1"));
  web_->GetCookies(kUrl, nullptr, 0, first_.Callback(), true);
  Settle();
  EXPECT_TRUE(first_.Calls().empty());
}

}  // namespace
}  // namespace webtest
