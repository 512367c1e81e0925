/*
 * Checks what Startup hands to the engine and what the interface holds on to afterwards. The
 * fixture leaves the engine unstarted, so each test calls Startup itself and then reads the
 * recorded initialise calls: their settings, App pointer and result. Ownership is observed from
 * outside, through an App reference of the test's own and through a weak pointer to a token that
 * the cookie callable captures.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CookieRecorder.h"
#include "Logger.h"
#include "RecordingLogSink.h"
#include "ScriptedWebTest.h"

namespace webtest {
namespace {

#if defined(_WIN32)
constexpr char kSubprocess[] = "WebSubproc.exe";
#else
constexpr char kSubprocess[] = "WebSubproc";
#endif

std::string Text(const cef_string_t& text) {
  // CefString built from a pointer refers to the given struct without owning it, and ToString
  // returns an independent copy. The cast only drops const; nothing is written.
  return CefString(const_cast<cef_string_t*>(&text)).ToString();
}

// A reference of the test's own to the App the engine was given.
CefRefPtr<CefApp> AppOf(const scripted::InitializeCall& call) {
  // Counting a reference needs a non-const pointer. While the result is the test's only reference,
  // HasOneRef tells whether anyone else still holds the App.
  return const_cast<CefApp*>(call.app);
}

// An interface whose Startup each test makes itself.
class StartupTest : public ScriptedWebTest {
 protected:
  bool StartEngine() const override { return false; }
  void TearDown() override {
    ScriptedWebTest::TearDown();
    // Detached only after the base teardown, whose Shutdown still logs, and before sink_ is
    // destroyed, so that the logger is not left with a dangling pointer.
    web::Logger::Instance().SetSink(nullptr);
  }

  // Outlive the Shutdown of TearDown, which still logs.
  RecordingLogSink sink_;
  CookieRecorder recorder_;
};

TEST_F(StartupTest, FillsEverySettingAsFixed) {
  ASSERT_TRUE(web_->Startup(WEB_SCRIPTED_ENGINE_DIR));
  const auto calls = scripted::InitializeCalls();
  ASSERT_EQ(calls.size(), 1u);
  // Refers into the local calls, which must therefore stay alive for all the checks below.
  const cef_settings_t& s = calls[0].settings;

  EXPECT_EQ(s.size, sizeof(cef_settings_t));
#if defined(_WIN32) && !defined(_WIN64)
  EXPECT_EQ(s.size, 164u);  // the record of this engine generation on 32-bit Windows
#endif
  EXPECT_EQ(s.single_process, 0);
  EXPECT_EQ(s.no_sandbox, 1);
  EXPECT_EQ(Text(s.browser_subprocess_path), std::string(WEB_SCRIPTED_ENGINE_DIR) + "/" + kSubprocess);
  EXPECT_EQ(s.multi_threaded_message_loop, 1);
  EXPECT_EQ(s.windowless_rendering_enabled, 1);
  EXPECT_EQ(s.command_line_args_disabled, 1);
  EXPECT_EQ(Text(s.cache_path), "");
  EXPECT_EQ(s.persist_session_cookies, 0);
  EXPECT_EQ(Text(s.user_agent), "");
  EXPECT_EQ(Text(s.product_version), "");
  EXPECT_EQ(Text(s.locale), "");
  EXPECT_EQ(Text(s.log_file), "webengine.txt");
  EXPECT_EQ(s.log_severity, LOGSEVERITY_DISABLE);
  // Pins the number behind the name as well: the line above would still pass if the constant
  // changed its value.
  EXPECT_EQ(static_cast<int>(s.log_severity), 99);
  EXPECT_EQ(Text(s.javascript_flags), "");
  EXPECT_EQ(Text(s.resources_dir_path), "");
  EXPECT_EQ(Text(s.locales_dir_path), "");
  EXPECT_EQ(s.pack_loading_disabled, 0);
  EXPECT_EQ(s.remote_debugging_port, 0);
  EXPECT_EQ(s.uncaught_exception_stack_size, 0);
  EXPECT_EQ(s.context_safety_implementation, 0);
  EXPECT_EQ(s.ignore_certificate_errors, 0);
  EXPECT_EQ(s.background_color, 0u);

  EXPECT_EQ(calls[0].instance, nullptr);
  EXPECT_EQ(calls[0].sandboxInfo, nullptr);
  EXPECT_NE(calls[0].app, nullptr);
}

struct PathCase {
  const char* name;
  std::string engineDir;
  std::string subprocessPath;
};

// Google Test finds this by argument-dependent lookup, so it must stay in the namespace of
// PathCase.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class SubprocessPath : public StartupTest, public ::testing::WithParamInterface<PathCase> {};

// Plain concatenation: nothing is tested, trimmed or normalised.
TEST_P(SubprocessPath, JoinsTheDirectoryAsGiven) {
  // The result is ignored because only the path passed on matters here.
  web_->Startup(GetParam().engineDir.c_str());
  const auto calls = scripted::InitializeCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(Text(calls[0].settings.browser_subprocess_path), GetParam().subprocessPath);
}

// One slash is always inserted: "engine/" gives "engine//" plus the file name, and an empty
// directory gives a path that starts with the slash.
INSTANTIATE_TEST_SUITE_P(
    Directories, SubprocessPath,
    ::testing::Values(PathCase{"EmptyDirectory", "", std::string("/") + kSubprocess},
                      PathCase{"TrailingSeparator", "engine/", std::string("engine//") + kSubprocess},
                      PathCase{"TrailingBackslash", "C:\\engine\\",
                               std::string("C:\\engine\\/") + kSubprocess},
                      PathCase{"PlainDirectory", "/opt/engine", std::string("/opt/engine/") + kSubprocess}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, RefusedStartupReturnsFalseLogsNothingAndKeepsTheApp) {
  web_->SetLogSink(&sink_);
  scripted::SetInitializeResult(false);
  EXPECT_FALSE(web_->Startup(WEB_SCRIPTED_ENGINE_DIR));
  EXPECT_TRUE(sink_.Lines().empty());
  EXPECT_FALSE(scripted::IsRunning());

  const auto calls = scripted::InitializeCalls();
  ASSERT_EQ(calls.size(), 1u);
  CefRefPtr<CefApp> app = AppOf(calls[0]);
  // The engine refused this App, so a second reference beside the test's can only be the
  // interface's.
  EXPECT_FALSE(app->HasOneRef()) << "the interface let go of the App";
  // Called here and not left to TearDown, so that the release can be checked, even though no
  // Startup succeeded.
  Shutdown();
  EXPECT_TRUE(app->HasOneRef()) << "Shutdown did not release the App";
}

// The first App was refused, so the engine never held it: once the second
// Startup replaces it, only the test's reference is left.
TEST_F(StartupTest, SecondStartupReplacesTheAppAndReturnsTheEnginesAnswer) {
  web_->SetLogSink(&sink_);
  scripted::SetInitializeResult(false);
  ASSERT_FALSE(web_->Startup(WEB_SCRIPTED_ENGINE_DIR));
  CefRefPtr<CefApp> first = AppOf(scripted::InitializeCalls().at(0));
  scripted::SetInitializeResult(true);
  EXPECT_TRUE(web_->Startup(WEB_SCRIPTED_ENGINE_DIR));

  const auto calls = scripted::InitializeCalls();
  ASSERT_EQ(calls.size(), 2u);
  // The reference in first keeps the old App alive, so its address cannot be reused and differing
  // pointers do mean different objects.
  EXPECT_NE(calls[1].app, calls[0].app);
  EXPECT_TRUE(first->HasOneRef()) << "the first App is still held";
  // Two calls leave one line, because the refused one logs nothing.
  EXPECT_EQ(sink_.Texts(), std::vector<std::string>{"Web Engine Startup"});
}

// The engine refuses a second initialisation while it runs; the interface
// still takes a new App and a new visitor, and the old visitor goes with
// the host's callable it kept.
TEST_F(StartupTest, SecondStartupReplacesTheVisitorAndItsCallable) {
  constexpr char kUrl[] = "http://jar.test/";
  ASSERT_TRUE(scripted::PreloadCookie(kUrl, "n", "v"));
  ASSERT_TRUE(web_->Startup(WEB_SCRIPTED_ENGINE_DIR));
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> kept = token;
  web_->GetCookies(kUrl, nullptr, 0, [token](const char*, const char*) {}, false);
  // From here only copies of the callable own the token, so kept expires exactly when the last
  // copy is destroyed.
  token.reset();
  // Lets the visit finish first; otherwise a visit still running could be what keeps the callable
  // alive.
  Settle();
  EXPECT_FALSE(kept.expired()) << "the visitor did not keep its callable after the visit";

  const bool second = web_->Startup(WEB_SCRIPTED_ENGINE_DIR);
  const auto calls = scripted::InitializeCalls();
  ASSERT_EQ(calls.size(), 2u);
  // Compared with the engine's recorded answer instead of a fixed value, so the test checks that
  // Startup passes the result through.
  EXPECT_EQ(second, calls[1].result);
  EXPECT_TRUE(kept.expired()) << "the old visitor or its callable survived the second Startup";

  // The new visitor serves the next GetCookies, and the new App is held.
  web_->GetCookies(kUrl, nullptr, 0, recorder_.Callback(), false);
  Settle();
  EXPECT_EQ(recorder_.Cookies(), (std::vector<NameValue>{{"n", "v"}}));
  CefRefPtr<CefApp> app = AppOf(calls[1]);
  EXPECT_FALSE(app->HasOneRef());
}

TEST_F(StartupTest, AppIsItsOwnBrowserProcessHandler) {
  ASSERT_TRUE(web_->Startup(WEB_SCRIPTED_ENGINE_DIR));
  Settle();
  CefRefPtr<CefBrowserProcessHandler> handler = scripted::BrowserProcessHandler();
  ASSERT_TRUE(handler);
  CefRefPtr<CefApp> app = AppOf(scripted::InitializeCalls().at(0));
  // The two interfaces are separate bases of one object, so their addresses may differ. The cast
  // goes through the complete object to its CefApp part, which makes the comparison one of
  // identity.
  EXPECT_EQ(dynamic_cast<CefApp*>(handler.get()), app.get());
  // Asking the App again must give the same handler, not a new object for each call.
  EXPECT_EQ(app->GetBrowserProcessHandler().get(), handler.get());
}

}  // namespace
}  // namespace webtest
