// Cookies from Set-Cookie headers, read with and without HTTP-only ones and
// through a name filter; a cookie set by the host goes back to the server.
#include <algorithm>
#include <memory>

#include "support/WebE2ETest.h"

namespace e2e {
namespace {

// The (name=value) pairs of one GetCookies call, in any order.
struct CookieJar {
  Monitor monitor;
  std::vector<std::string> seen;
  std::vector<std::string> Sorted() {
    return monitor.Read([&] {
      std::vector<std::string> copy = seen;
      std::sort(copy.begin(), copy.end());
      return copy;
    });
  }
};

class CookiesE2ETest : public WebE2ETest {
 protected:
  void SetUp() override {
    server_.Route("/set", [](const HttpRequest&) {
      HttpResponse response;
      response.body = "<html><body>cookies set</body></html>";
      response.extraHeaders = {"Set-Cookie: visible=one; Path=/", "Set-Cookie: hidden=two; Path=/; HttpOnly",
                               "Set-Cookie: elsewhere=three; Path=/other"};
      return response;
    });
    server_.Route("/guarded", [](const HttpRequest&) {
      HttpResponse response;
      response.body = "<html><body>guarded set</body></html>";
      response.extraHeaders = {"Set-Cookie: guarded=yes; Path=/; Secure"};
      return response;
    });
    server_.Route("/show", [](const HttpRequest& request) {
      HttpResponse response;
      response.body = "<html><body>cookie header: [" + request.Header("Cookie") + "]</body></html>";
      return response;
    });
    StartWeb();
  }

  // One GetCookies call; what it reports goes to the jar.
  std::shared_ptr<CookieJar> Ask(const std::string& url, std::vector<const char*> names, bool httpOnly) {
    auto jar = std::make_shared<CookieJar>();
    web_->GetCookies(url.c_str(), names.data(), static_cast<int>(names.size()),
                     [jar](const char* name, const char* value) {
                       std::string pair = std::string(name) + "=" + value;
                       jar->monitor.Update([&] { jar->seen.push_back(pair); });
                     },
                     httpOnly);
    return jar;
  }

  // Asks until `expected` pairs have come (or the bound passes); a visit
  // gives no sign of its end.
  std::vector<std::string> Cookies(const std::string& path, std::vector<const char*> names, bool httpOnly,
                                   size_t expected, std::chrono::milliseconds bound = kBrowserWait) {
    return CookiesOf(server_.Url(path), names, httpOnly, expected, bound);
  }
  std::vector<std::string> CookiesOf(const std::string& url, std::vector<const char*> names, bool httpOnly,
                                     size_t expected, std::chrono::milliseconds bound = kBrowserWait) {
    std::shared_ptr<CookieJar> jar = Ask(url, names, httpOnly);
    jar->monitor.WaitUntil([&] { return jar->seen.size() >= expected; }, bound);
    return jar->Sorted();
  }
};

TEST_F(CookiesE2ETest, HeaderCookiesAreVisitedWithHttpOnlyOnlyWhenAsked) {
  RecordingViewListener& listener = NewListener();
  ASSERT_GE(OpenView("/set", listener), 1);
  ASSERT_TRUE(listener.WaitForText("cookies set"));
  EXPECT_EQ(Cookies("/set", {}, false, 1), (std::vector<std::string>{"visible=one"}));
  EXPECT_EQ(Cookies("/set", {}, true, 2), (std::vector<std::string>{"hidden=two", "visible=one"}));
  EXPECT_EQ(Cookies("/other/page", {}, false, 2), (std::vector<std::string>{"elsewhere=three", "visible=one"}));
  EXPECT_EQ(Cookies("/set", {"hidden"}, true, 1), (std::vector<std::string>{"hidden=two"}));
  // Nothing comes, so this one waits out a short bound.
  EXPECT_EQ(Cookies("/set", {"hidden"}, false, 1, std::chrono::milliseconds(500)), (std::vector<std::string>{}));
}

TEST_F(CookiesE2ETest, HostCookieGoesBackToTheServer) {
  RecordingViewListener& listener = NewListener();
  int id = OpenView("/show", listener);
  ASSERT_GE(id, 1);
  ASSERT_TRUE(listener.WaitForText("cookie header: []"));
  web_->SetCookie(server_.Url("/").c_str(), "given", "by-host", "/");
  // Set and visited on the engine's IO thread in the order asked for: the
  // next query already finds it.
  ASSERT_EQ(Cookies("/show", {"given"}, false, 1), (std::vector<std::string>{"given=by-host"}));
  web_->Navigate(id, server_.Url("/show").c_str());
  ASSERT_TRUE(listener.WaitForText("cookie header: [given=by-host]"));
  EXPECT_EQ(server_.RequestsFor("/show").back().Header("Cookie"), "given=by-host");
}

// The browser counts http://localhost as secure: it keeps a Secure cookie
// that the server sets there and sends it back, so a visit reports it too.
TEST_F(CookiesE2ETest, ASecureCookieOfLocalhostIsVisitedAsTheBrowserSendsIt) {
  const std::string localhost = "http://localhost:" + std::to_string(server_.port());
  RecordingViewListener& listener = NewListener();
  web::ViewDesc desc{};
  desc.width = kWidth;
  desc.height = kHeight;
  std::snprintf(desc.url, sizeof desc.url, "%s", (localhost + "/guarded").c_str());
  int id = web_->CreateView(&desc, &listener);
  ASSERT_GE(id, 1);
  ASSERT_TRUE(listener.WaitForText("guarded set"));
  web_->Navigate(id, (localhost + "/show").c_str());
  ASSERT_TRUE(listener.WaitForText("cookie header: [guarded=yes]"));
  EXPECT_EQ(CookiesOf(localhost + "/show", {}, false, 1), (std::vector<std::string>{"guarded=yes"}));
}

// A visit asked for right after a set, with no wait in between, finds the
// cookie set. The round's cookie has the longer path, so it comes first and
// the anchor marks the end of each visit.
TEST_F(CookiesE2ETest, EveryVisitRightAfterItsSetFindsTheCookie) {
  constexpr int kRounds = 300;
  const std::string page = server_.Url("/round/trip");
  web_->SetCookie(server_.Url("/").c_str(), "anchor", "end", "/");
  int misses = 0;
  for (int round = 1; round <= kRounds; ++round) {
    web_->SetCookie(page.c_str(), "round", std::to_string(round).c_str(), "/round");
    std::shared_ptr<CookieJar> jar = Ask(page, {}, false);
    ASSERT_TRUE(jar->monitor.WaitUntil([&] { return !jar->seen.empty() && jar->seen.back() == "anchor=end"; }))
        << "round " << round;
    std::vector<std::string> seen = jar->monitor.Read([&] { return jar->seen; });
    if (seen != std::vector<std::string>{"round=" + std::to_string(round), "anchor=end"}) ++misses;
  }
  EXPECT_EQ(misses, 0) << "of " << kRounds;
}

}  // namespace
}  // namespace e2e
