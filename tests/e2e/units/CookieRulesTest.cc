// Which cookies a URL sends, as the engine decides it for VisitUrlCookies
// and SetCookie.
#include <gtest/gtest.h>

#include "CookieRules.h"
#include "Url.h"

namespace chromium {
namespace {

Url Parse(const std::string& text) {
  Url url;
  EXPECT_TRUE(ParseHttpUrl(text, url)) << text;
  return url;
}

TEST(CookieRulesTest, ParsesOnlyHttpUrlsWithAHost) {
  Url url = Parse("HTTP://User@Example.COM:8080/a/b?q=1#f");
  EXPECT_EQ(url.scheme, "http");
  EXPECT_EQ(url.host, "example.com");
  EXPECT_EQ(url.path, "/a/b");
  EXPECT_EQ(Parse("https://127.0.0.1:9").path, "/");
  EXPECT_EQ(Parse("http://[::1]:80/x").host, "::1");
  Url ignored;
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
  EXPECT_FALSE(DomainMatches("badexample.com", "example.com"));
  EXPECT_FALSE(DomainMatches("example.com", "www.example.com"));
  EXPECT_FALSE(DomainMatches("10.0.0.1", "0.0.1"));
  EXPECT_FALSE(DomainMatches("127.0.0.1", "http://127.0.0.1:8080/"));
  EXPECT_FALSE(DomainMatches("example.com", ""));
}

TEST(CookieRulesTest, PathsMatchAtSlashBoundariesOnly) {
  EXPECT_TRUE(PathMatches("/", "/"));
  EXPECT_TRUE(PathMatches("/docs/page", "/docs"));
  EXPECT_TRUE(PathMatches("/docs/page", "/docs/"));
  EXPECT_TRUE(PathMatches("/docs", "/docs"));
  EXPECT_FALSE(PathMatches("/documents", "/docs"));
  EXPECT_FALSE(PathMatches("/", "/docs"));
  EXPECT_EQ(DefaultPath(Parse("http://h/a/b/c")), "/a/b");
  EXPECT_EQ(DefaultPath(Parse("http://h/a")), "/");
}

TEST(CookieRulesTest, HostCookiesGoToTheirHostAndSecureOnesOnlyOverHttps) {
  Json host = {{"name", "n"}, {"domain", "example.com"}, {"path", "/"}};
  Json domain = {{"name", "n"}, {"domain", ".example.com"}, {"path", "/"}};
  Json secure = {{"name", "n"}, {"domain", "example.com"}, {"path", "/"}, {"secure", true}};
  EXPECT_TRUE(SentTo(Parse("http://example.com/x"), host));
  EXPECT_FALSE(SentTo(Parse("http://www.example.com/x"), host));
  EXPECT_TRUE(SentTo(Parse("http://www.example.com/x"), domain));
  EXPECT_FALSE(SentTo(Parse("http://example.com/"), secure));
  EXPECT_TRUE(SentTo(Parse("https://example.com/"), secure));
}

TEST(CookieRulesTest, AnEmptyDomainMakesAHostCookieWithTheUrlsDefaultPath) {
  CefCookie cookie;
  CefString(&cookie.name).FromASCII("n");
  CefString(&cookie.value).FromASCII("v");
  Json param = ProtocolCookie("http://127.0.0.1:8080/dir/page", Parse("http://127.0.0.1:8080/dir/page"), cookie);
  EXPECT_FALSE(Has(param, "domain"));
  EXPECT_FALSE(Has(param, "expires"));
  EXPECT_EQ(StringAt(param, "url"), "http://127.0.0.1:8080/dir/page");
  EXPECT_EQ(StringAt(param, "path"), "/dir");
  EXPECT_EQ(StringAt(param, "name"), "n");
  EXPECT_EQ(StringAt(param, "value"), "v");
}

TEST(CookieRulesTest, ProtocolCookiesBecomeEngineCookies) {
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
