#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CookieRecorder.h"
#include "EngineThreadGate.h"
#include "ScriptedWebTest.h"

namespace webtest {
namespace {

std::string Text(const cef_string_t& text) {
  return CefString(const_cast<cef_string_t*>(&text)).ToString();
}

bool IsUnset(const cef_time_t& time) {
  const cef_time_t zero{};
  return std::memcmp(&time, &zero, sizeof time) == 0;
}

class SetCookieTest : public ScriptedWebTest {
 protected:
  CookieRecorder recorder_;  // outlives the engine's visits
};

// --- What reaches the store --------------------------------------------------

struct SetCase {
  const char* name;
  const char* url;
  const char* cookieName;
  const char* value;
  const char* path;
  bool stored;
  scripted::StoredCookie expected;  // when stored
};

void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }

class SetCookieCases : public SetCookieTest, public ::testing::WithParamInterface<SetCase> {};

// The cookie is set on the IO thread as a session cookie for the URL's host
// (its domain left empty), neither secure nor HTTP-only.
TEST_P(SetCookieCases, SetsAHostCookieOnTheIoThreadOrIsRefused) {
  const SetCase& c = GetParam();
  web_->SetCookie(c.url, c.cookieName, c.value, c.path);
  Settle();

  const auto set = scripted::EventsOf(scripted::EventKind::CookieSet);
  const auto refused = scripted::EventsOf(scripted::EventKind::CookieRefused);
  ASSERT_EQ(set.size() + refused.size(), 1u);
  const scripted::Event& event = c.stored ? set.at(0) : refused.at(0);
  EXPECT_EQ(event.thread, scripted::IoThread());
  EXPECT_EQ(event.url, c.url ? c.url : "");

  // The record as the library made it: a session cookie (no expiry date),
  // without dates, domain, or the secure and HTTP-only marks.
  const CefCookie& record = event.cookie;
  EXPECT_EQ(Text(record.name), c.cookieName ? c.cookieName : "");
  EXPECT_EQ(Text(record.value), c.value ? c.value : "");
  EXPECT_EQ(Text(record.path), c.path ? c.path : "");
  EXPECT_EQ(Text(record.domain), "");
  EXPECT_EQ(record.has_expires, 0);
  EXPECT_TRUE(IsUnset(record.expires));
  EXPECT_TRUE(IsUnset(record.creation));
  EXPECT_TRUE(IsUnset(record.last_access));
  EXPECT_EQ(record.secure, 0);
  EXPECT_EQ(record.httponly, 0);

  const auto cookies = scripted::Cookies();
  if (!c.stored) {
    EXPECT_TRUE(cookies.empty());
    return;
  }
  ASSERT_EQ(cookies.size(), 1u);
  EXPECT_EQ(cookies[0].name, c.expected.name);
  EXPECT_EQ(cookies[0].value, c.expected.value);
  EXPECT_EQ(cookies[0].domain, c.expected.domain);
  EXPECT_EQ(cookies[0].path, c.expected.path);
  EXPECT_TRUE(cookies[0].hostOnly);
  EXPECT_FALSE(cookies[0].secure);
  EXPECT_FALSE(cookies[0].httpOnly);
}

INSTANTIATE_TEST_SUITE_P(
    Cookies, SetCookieCases,
    ::testing::Values(
        SetCase{"LoopbackWithPort", "http://127.0.0.1:8080/shop/", "basket", "3", "/shop", true,
                {"basket", "3", "127.0.0.1", "/shop"}},
        SetCase{"NamedHost", "https://Shop.Test/a/b", "id", "x=y", "/", true,
                {"id", "x=y", "shop.test", "/"}},
        SetCase{"NullTextsGiveEmptyFields", "http://set.test/", nullptr, nullptr, nullptr, true,
                {"", "", "set.test", "/"}},
        SetCase{"EmptyUrlIsRefused", "", "a", "b", "/", false, {}},
        SetCase{"NullUrlIsRefused", nullptr, "a", "b", "/", false, {}},
        SetCase{"NotAUrlIsRefused", "shop.test", "a", "b", "/", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetCookieTest, ReturnsBeforeTheCookieIsSet) {
  EngineThreadGate gate;
  ASSERT_TRUE(gate.Close(TID_IO));
  web_->SetCookie("http://later.test/", "late", "1", "/");
  // The IO thread is held, so nothing can have been set yet.
  EXPECT_TRUE(scripted::Cookies().empty());
  gate.Open();
  Settle();
  ASSERT_EQ(scripted::Cookies().size(), 1u);
  EXPECT_EQ(scripted::Cookies()[0].name, "late");
}

TEST_F(SetCookieTest, LaterGetCookiesOfItsUrlFindsIt) {
  constexpr char kUrl[] = "http://127.0.0.1:8080/shop/";
  web_->SetCookie(kUrl, "basket", "3", "/shop");
  web_->SetCookie(kUrl, "basket", "4", "/shop");  // replaces the first
  Settle();
  web_->GetCookies("http://127.0.0.1:8080/shop/cart", nullptr, 0, recorder_.Callback(), false);
  Settle();
  EXPECT_EQ(recorder_.Cookies(), (std::vector<NameValue>{{"basket", "4"}}));
}

// --- No manager --------------------------------------------------------------

struct NoManagerCase {
  const char* name;
  bool startThenShutdown;
};

void PrintTo(const NoManagerCase& c, std::ostream* os) { *os << c.name; }

class SetCookieWithoutEngine : public ScriptedWebTest,
                               public ::testing::WithParamInterface<NoManagerCase> {
 protected:
  bool StartEngine() const override { return GetParam().startThenShutdown; }
};

TEST_P(SetCookieWithoutEngine, DoesNothing) {
  if (GetParam().startThenShutdown) Shutdown();
  web_->SetCookie("http://set.test/", "a", "b", "/");
  Settle();
  EXPECT_TRUE(scripted::EventsOf(scripted::EventKind::CookieSet).empty());
  EXPECT_TRUE(scripted::EventsOf(scripted::EventKind::CookieRefused).empty());
  EXPECT_TRUE(scripted::Cookies().empty());
}

INSTANTIATE_TEST_SUITE_P(Engine, SetCookieWithoutEngine,
                         ::testing::Values(NoManagerCase{"BeforeAnyStartup", false},
                                           NoManagerCase{"AfterShutdown", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace webtest
