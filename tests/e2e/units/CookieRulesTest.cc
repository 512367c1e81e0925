// What the engine decides about cookies itself: which sets it refuses, the
// default path, the order of a visit, and the cookies on either side of the
// protocol.
#include <gtest/gtest.h>

#include "CookieRules.h"
#include "Url.h"

namespace chromium {
namespace {

// Uses EXPECT because a function that returns a value cannot use ASSERT: a failed parse is
// reported with its text, and the test goes on with whatever url holds.
Url Parse(const std::string& text) {
  Url url;
  EXPECT_TRUE(ParseHttpUrl(text, url)) << text;
  return url;
}

TEST(CookieRulesTest, ParsesOnlyHttpUrlsWithAHost) {
  // The host comes out in lower case without user or port, and the path without query or fragment.
  // A missing path becomes "/", and an IPv6 host loses its brackets.
  Url url = Parse("HTTP://User@Example.COM:8080/a/b?q=1#f");
  EXPECT_EQ(url.host, "example.com");
  EXPECT_EQ(url.path, "/a/b");
  EXPECT_EQ(Parse("https://127.0.0.1:9").path, "/");
  EXPECT_EQ(Parse("http://[::1]:80/x").host, "::1");
  Url ignored;
  // Refused in turn: empty text, another scheme, an empty host and a missing scheme.
  EXPECT_FALSE(ParseHttpUrl("", ignored));
  EXPECT_FALSE(ParseHttpUrl("ftp://example.com/", ignored));
  EXPECT_FALSE(ParseHttpUrl("http:///path", ignored));
  EXPECT_FALSE(ParseHttpUrl("example.com/path", ignored));
}

TEST(CookieRulesTest, DomainsMatchTheirHostAndParentsButNeverAnAddressSuffix) {
  EXPECT_TRUE(DomainMatches("www.example.com", "example.com"));
  EXPECT_TRUE(DomainMatches("www.example.com", ".example.com"));
  EXPECT_TRUE(DomainMatches("example.com", "example.com"));
  EXPECT_TRUE(DomainMatches("127.0.0.1", "127.0.0.1"));
  // A suffix counts only where a label begins: "badexample.com" ends in "example.com", but a 'd'
  // stands before it, not a dot.
  EXPECT_FALSE(DomainMatches("badexample.com", "example.com"));
  EXPECT_FALSE(DomainMatches("example.com", "www.example.com"));
  // Here the suffix does follow a dot, so the dot rule alone would accept it; numeric addresses
  // have to match whole.
  EXPECT_FALSE(DomainMatches("10.0.0.1", "0.0.1"));
  EXPECT_FALSE(DomainMatches("127.0.0.1", "http://127.0.0.1:8080/"));
  EXPECT_FALSE(DomainMatches("example.com", ""));
}

TEST(CookieRulesTest, TheDefaultPathIsTheDirectoryOfTheUrl) {
  // The last slash and what follows it are cut off. For "/a" that leaves nothing, so the result is
  // "/".
  EXPECT_EQ(DefaultPath(Parse("http://h/a/b/c")), "/a/b");
  EXPECT_EQ(DefaultPath(Parse("http://h/a")), "/");
  EXPECT_EQ(DefaultPath(Parse("http://h")), "/");
}

// Keeps the order of the cookies, so one comparison checks both which were chosen and how they
// were sorted.
std::vector<std::string> Names(const std::vector<Json>& cookies) {
  std::vector<std::string> names;
  for (const Json& cookie : cookies) names.push_back(StringAt(cookie, "name"));
  return names;
}

// The browser answers in an order of its own: here as it answered for
// http://localhost/a/b/c.
TEST(CookieRulesTest, VisitsGoLongestPathFirstAndLeaveHttpOnlyOnesOutUnlessAsked) {
  // Paths of length 4, 2 and 1 give deep, mid, root. Equal lengths keep the answer's order, so mid
  // stays before hidden and root before second. The plain string is skipped without spoiling the
  // rest.
  Json answer = Json::array({{{"name", "root"}, {"path", "/"}},
                             {{"name", "mid"}, {"path", "/a"}},
                             {{"name", "deep"}, {"path", "/a/b"}},
                             {{"name", "hidden"}, {"path", "/a"}, {"httpOnly", true}},
                             {{"name", "second"}, {"path", "/"}},
                             "not a cookie"});
  EXPECT_EQ(Names(CookiesToVisit(answer, false)), (std::vector<std::string>{"deep", "mid", "root", "second"}));
  EXPECT_EQ(Names(CookiesToVisit(answer, true)),
            (std::vector<std::string>{"deep", "mid", "hidden", "root", "second"}));
  // An answer that is not an array gives no cookies.
  EXPECT_TRUE(CookiesToVisit(Json::object(), true).empty());
}

TEST(CookieRulesTest, AnEmptyDomainMakesAHostCookieWithTheUrlsDefaultPath) {
  CefCookie cookie;
  CefString(&cookie.name).FromASCII("n");
  CefString(&cookie.value).FromASCII("v");
  // The URL is passed twice: its text goes into "url" unchanged, and the parsed form supplies the
  // default path "/dir". Domain and expiry were not set on the cookie, so those members are left
  // out altogether, not sent empty.
  Json param = ProtocolCookie("http://127.0.0.1:8080/dir/page", Parse("http://127.0.0.1:8080/dir/page"), cookie);
  EXPECT_FALSE(Has(param, "domain"));
  EXPECT_FALSE(Has(param, "expires"));
  EXPECT_EQ(StringAt(param, "url"), "http://127.0.0.1:8080/dir/page");
  EXPECT_EQ(StringAt(param, "path"), "/dir");
  EXPECT_EQ(StringAt(param, "name"), "n");
  EXPECT_EQ(StringAt(param, "value"), "v");
}

// The protocol takes a domain without a dot as exactly that host.
TEST(CookieRulesTest, AGivenDomainMakesADomainCookie) {
  CefCookie cookie;
  CefString(&cookie.name).FromASCII("n");
  for (const char* given : {"example.com", ".example.com"}) {
    CefString(&cookie.domain).FromASCII(given);
    Json param = ProtocolCookie("http://www.example.com/", Parse("http://www.example.com/"), cookie);
    EXPECT_EQ(StringAt(param, "domain"), ".example.com") << given;
  }
}

TEST(CookieRulesTest, ProtocolCookiesBecomeEngineCookies) {
  // The expiry counts seconds since the start of 1970: 86400.5 is one day and half a second, hence
  // 2 January and 500 milliseconds.
  Json cookie = {{"name", "n"}, {"value", "v"}, {"domain", ".example.com"}, {"path", "/p"}, {"httpOnly", true},
                 {"secure", false}, {"session", false}, {"expires", 86400.5}};
  CefCookie converted = CookieFromProtocol(cookie);
  EXPECT_EQ(CefString(&converted.name).ToString(), "n");
  EXPECT_EQ(CefString(&converted.domain).ToString(), ".example.com");
  EXPECT_EQ(converted.httponly, 1);
  EXPECT_EQ(converted.has_expires, 1);
  EXPECT_EQ(converted.expires.year, 1970);
  EXPECT_EQ(converted.expires.day_of_month, 2);
  EXPECT_EQ(converted.expires.millisecond, 500);
}

}  // namespace
}  // namespace chromium
