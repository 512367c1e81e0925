// The scripted engine's cookie store must check what a browser checks, or
// it would hide faults of the library's cookie code.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "include/cef_cookie.h"
#include "ScriptedWebTest.h"

namespace webtest {
namespace {

// Records the names of the cookies a visit reports, and the threads.
class NameCollector : public CefCookieVisitor {
 public:
  bool Visit(const CefCookie& cookie, int, int, bool& deleteCookie) override {
    deleteCookie = false;
    std::lock_guard<std::mutex> lock(mutex_);
    names_.push_back(CefString(const_cast<cef_string_t*>(&cookie.name)).ToString());
    threads_.push_back(std::this_thread::get_id());
    return true;
  }
  std::vector<std::string> Names() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return names_;
  }
  std::vector<std::thread::id> Threads() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return threads_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> names_;
  std::vector<std::thread::id> threads_;
  IMPLEMENT_REFCOUNTING(NameCollector);
};

class CookieStoreTest : public ScriptedWebTest {
 protected:
  static CefRefPtr<CefCookieManager> Manager() { return CefCookieManager::GetGlobalManager(); }

  // The names a request to `url` would send, visited through the manager.
  std::vector<std::string> VisibleAt(const std::string& url, bool includeHttpOnly = true) {
    CefRefPtr<NameCollector> collector = new NameCollector();
    EXPECT_TRUE(Manager()->VisitUrlCookies(url, includeHttpOnly, collector.get())) << url;
    Settle();
    for (std::thread::id thread : collector->Threads()) EXPECT_EQ(thread, scripted::IoThread());
    return collector->Names();
  }
};

// --- Which cookies the store takes ---------------------------------------------

struct AcceptCase {
  const char* name;
  const char* url;
  const char* domain;
  bool accepted;
};

void PrintTo(const AcceptCase& c, std::ostream* os) { *os << c.name; }

class CookieAcceptance : public CookieStoreTest, public ::testing::WithParamInterface<AcceptCase> {};

TEST_P(CookieAcceptance, RefusesInvalidUrlsAndForeignDomains) {
  const AcceptCase& c = GetParam();
  EXPECT_EQ(scripted::PreloadCookie(c.url, "n", "v", false, c.domain), c.accepted);
  EXPECT_EQ(scripted::Cookies().size(), c.accepted ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CookieAcceptance,
    ::testing::Values(AcceptCase{"HostCookie", "http://a.test/", "", true},
                      AcceptCase{"OwnDomain", "https://a.test/x", "a.test", true},
                      AcceptCase{"LeadingDotAndCase", "http://A.Test/", ".a.TEST", true},
                      AcceptCase{"ParentDomain", "http://sub.a.test/", "a.test", true},
                      AcceptCase{"NotAUrl", "a.test", "", false},
                      AcceptCase{"EmptyUrl", "", "", false},
                      AcceptCase{"OtherScheme", "ftp://a.test/", "", false},
                      AcceptCase{"NoHost", "http:///path", "", false},
                      AcceptCase{"ForeignDomain", "http://a.test/", "b.test", false},
                      AcceptCase{"SubdomainOfTheHost", "http://a.test/", "sub.a.test", false},
                      AcceptCase{"SuffixWithoutDot", "http://ba.test/", "a.test", false},
                      AcceptCase{"UrlTextAsDomain", "http://127.0.0.1:8080/", "http://127.0.0.1:8080/",
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Which cookies a request sends ---------------------------------------------

struct MatchCase {
  const char* name;
  const char* domain;  // of the cookie, set from http://a.test/
  const char* path;
  const char* requestUrl;
  bool sent;
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

class CookieMatching : public CookieStoreTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(CookieMatching, SendsCookiesByHostAndPath) {
  const MatchCase& c = GetParam();
  ASSERT_TRUE(scripted::PreloadCookie("http://a.test/", "n", "v", false, c.domain, c.path));
  const std::vector<std::string> expected = c.sent ? std::vector<std::string>{"n"}
                                                   : std::vector<std::string>{};
  EXPECT_EQ(VisibleAt(c.requestUrl), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CookieMatching,
    ::testing::Values(MatchCase{"HostCookieAtItsHost", "", "/", "http://a.test/", true},
                      MatchCase{"HostCookieOtherPortAndScheme", "", "/", "https://a.test:8443/x", true},
                      MatchCase{"HostCookieNotAtSubdomain", "", "/", "http://sub.a.test/", false},
                      MatchCase{"HostCookieNotAtOtherHost", "", "/", "http://b.test/", false},
                      MatchCase{"DomainCookieAtSubdomain", "a.test", "/", "http://sub.a.test/", true},
                      MatchCase{"DomainCookieNotAtSuffixHost", "a.test", "/", "http://ba.test/", false},
                      MatchCase{"PathItself", "", "/docs", "http://a.test/docs", true},
                      MatchCase{"PathBelow", "", "/docs", "http://a.test/docs/x?q=1", true},
                      MatchCase{"PathPrefixIsNoMatch", "", "/docs", "http://a.test/docsx", false},
                      MatchCase{"PathAbove", "", "/docs", "http://a.test/", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CookieStoreTest, HttpOnlyCookiesAreVisitedOnlyWhenAsked) {
  ASSERT_TRUE(scripted::PreloadCookie("http://a.test/", "plain", "1"));
  ASSERT_TRUE(scripted::PreloadCookie("http://a.test/", "secret", "2", /*httpOnly=*/true));
  EXPECT_EQ(VisibleAt("http://a.test/", false), std::vector<std::string>{"plain"});
  EXPECT_EQ(VisibleAt("http://a.test/", true), (std::vector<std::string>{"plain", "secret"}));
}

TEST_F(CookieStoreTest, VisitOfAnInvalidUrlIsRefused) {
  ASSERT_TRUE(scripted::PreloadCookie("http://a.test/", "n", "v"));
  CefRefPtr<NameCollector> collector = new NameCollector();
  EXPECT_FALSE(Manager()->VisitUrlCookies("", true, collector.get()));
  EXPECT_FALSE(Manager()->VisitUrlCookies("a.test", true, collector.get()));
  Settle();
  EXPECT_TRUE(collector->Names().empty());
}

// --- Setting through the manager -----------------------------------------------

TEST_F(CookieStoreTest, ManagerSetsCookiesOnTheIoThreadOnly) {
  CefCookie cookie;
  CefString(&cookie.name).FromASCII("n");
  CefString(&cookie.value).FromASCII("v");
  EXPECT_FALSE(Manager()->SetCookie("http://a.test/", cookie));
  EXPECT_TRUE(scripted::Cookies().empty());

  bool set = false;
  ASSERT_TRUE(scripted::RunOn(TID_IO, [&] { set = Manager()->SetCookie("http://a.test/", cookie); }));
  EXPECT_TRUE(set);
  EXPECT_EQ(scripted::Cookies().size(), 1u);

  const auto refused = scripted::EventsOf(scripted::EventKind::CookieRefused);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].thread, std::this_thread::get_id());
}

}  // namespace
}  // namespace webtest
