// What Shutdown does with the engine and its libraries. The companion
// libraries of the engine directory record their loads and unloads in the
// file that WEB_STUB_LOG names.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <process.h>
#else
#include <unistd.h>
#endif

#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "include/cef_life_span_handler.h"
#include "Logger.h"
#include "RecordingLogSink.h"
#include "ScriptedWebTest.h"
#include "View.h"
#include "WebInterfaceImpl.h"
#include "scripted/ScriptedEngine.h"
#include "web/Web.h"

namespace webtest {
namespace {

std::string StubLogPath() {
#if defined(_WIN32)
  const int pid = _getpid();
#else
  const int pid = getpid();
#endif
  return ::testing::TempDir() + "web_stub_log_" + std::to_string(pid) + ".txt";
}

void SetStubLog(const std::string& path) {
#if defined(_WIN32)
  _putenv_s("WEB_STUB_LOG", path.c_str());
#else
  setenv("WEB_STUB_LOG", path.c_str(), 1);
#endif
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

const std::vector<std::string> kLoaded = {"load ffmpegsumo", "load GLESv2", "load EGL"};
// First loaded, first freed.
const std::vector<std::string> kLoadedAndFreed = {"load ffmpegsumo", "load GLESv2", "load EGL",
                                                  "unload ffmpegsumo", "unload GLESv2",
                                                  "unload EGL"};

// An interface created while the stubs record, with a sink for its lines.
class EngineLibrariesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::remove(path_.c_str());
    SetStubLog(path_);
    ASSERT_TRUE(CreateWebInterface(&web_, WEB_SCRIPTED_ENGINE_DIR));
    ASSERT_EQ(ReadLines(path_), kLoaded);
    web_->SetLogSink(&sink_);
  }
  void TearDown() override {
    web::Logger::Instance().SetSink(nullptr);
    delete web_;
    std::remove(path_.c_str());
  }

  const std::string path_ = StubLogPath();
  web::WebInterface* web_ = nullptr;
  RecordingLogSink sink_;
};

// --- Shutdown sequences ----------------------------------------------------------

struct SequenceCase {
  const char* name;
  bool startup;
  int shutdowns;
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class ShutdownSequence : public EngineLibrariesTest,
                         public ::testing::WithParamInterface<SequenceCase> {};

// Every Shutdown shuts the engine down and logs; the libraries are freed
// once, before the line is written.
TEST_P(ShutdownSequence, ShutsTheEngineDownFreesTheLibrariesOnceAndLogs) {
  const SequenceCase& c = GetParam();
  std::vector<std::vector<std::string>> libraryLogAtLine;
  sink_.SetDuringCall([&](const RecordingLogSink::Line&) {
    libraryLogAtLine.push_back(ReadLines(path_));
  });
  if (c.startup) {
    ASSERT_TRUE(web_->Startup(WEB_SCRIPTED_ENGINE_DIR));
  }
  for (int i = 0; i < c.shutdowns; ++i) web_->Shutdown();

  EXPECT_EQ(scripted::ShutdownCalls(), c.shutdowns);
  EXPECT_FALSE(scripted::IsRunning());
  EXPECT_EQ(ReadLines(path_), kLoadedAndFreed);

  std::vector<std::string> expected;
  if (c.startup) expected.push_back("Web Engine Startup");
  for (int i = 0; i < c.shutdowns; ++i) expected.push_back("Web Engine Shutdown");
  ASSERT_EQ(sink_.Texts(), expected);
  for (size_t i = c.startup ? 1 : 0; i < libraryLogAtLine.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(libraryLogAtLine[i], kLoadedAndFreed);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShutdownSequence,
                         ::testing::Values(SequenceCase{"BeforeAnyStartup", false, 1},
                                           SequenceCase{"AfterStartup", true, 1},
                                           SequenceCase{"Twice", true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Order against the engine ----------------------------------------------------

// A browser of the test's own, which the engine closes while it shuts down:
// at that moment the engine's libraries must still be loaded, and the
// views the interface held must be gone.
class ShutdownWitness : public CefClient, public CefLifeSpanHandler {
 public:
  ShutdownWitness(std::string stubLog, std::vector<std::weak_ptr<web::View>> views)
      : stubLog_(std::move(stubLog)), views_(std::move(views)) {}

  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }

  void OnBeforeClose(CefRefPtr<CefBrowser>) override {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    shutdownCallsAtClose_ = scripted::ShutdownCalls();
    libraryLogAtClose_ = ReadLines(stubLog_);
    for (const std::weak_ptr<web::View>& view : views_) viewsLeftAtClose_ += !view.expired();
  }

  bool Closed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return closed_;
  }
  int ShutdownCallsAtClose() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return shutdownCallsAtClose_;
  }
  std::vector<std::string> LibraryLogAtClose() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return libraryLogAtClose_;
  }
  int ViewsLeftAtClose() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return viewsLeftAtClose_;
  }

 private:
  const std::string stubLog_;
  const std::vector<std::weak_ptr<web::View>> views_;
  mutable std::mutex mutex_;
  bool closed_ = false;
  int shutdownCallsAtClose_ = 0;
  std::vector<std::string> libraryLogAtClose_;
  int viewsLeftAtClose_ = 0;
  IMPLEMENT_REFCOUNTING(ShutdownWitness);
};

// Shutdown lets go of the open views and the App before it stops the
// engine, frees the engine's libraries after, and keeps the cookie visitor
// with the host's callable. The views' closes never end, so that only the
// open list holds them when Shutdown lets go of it.
TEST_F(EngineLibrariesTest, ReleasesViewsAndAppBeforeTheEngineStopsAndTheLibrariesAfter) {
  ASSERT_TRUE(web_->Startup(WEB_SCRIPTED_ENGINE_DIR));
  SetBlankPageEnds(false);
  const web::ViewDesc desc = MakeDesc(20, 20, "http://open.test/");
  ASSERT_GE(web_->CreateView(&desc, nullptr), 1);
  ASSERT_GE(web_->CreateView(&desc, nullptr), 1);
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> callable = token;
  web_->GetCookies("http://open.test/", nullptr, 0, [token](const char*, const char*) {}, false);
  token.reset();
  ASSERT_TRUE(scripted::WaitUntilIdle());
  std::vector<std::weak_ptr<web::View>> views;
  for (const auto& view : static_cast<web::WebInterfaceImpl&>(*web_).GetOpenViews()) views.push_back(view);
  ASSERT_EQ(views.size(), 2u);

  CefRefPtr<ShutdownWitness> witness = new ShutdownWitness(path_, views);
  CefWindowInfo windowInfo;
  windowInfo.SetAsWindowless(CefWindowHandle(), false);
  ASSERT_TRUE(CefBrowserHost::CreateBrowser(windowInfo, witness.get(), "http://witness.test/",
                                            CefBrowserSettings(), nullptr));
  ASSERT_TRUE(scripted::WaitUntilIdle());
  ASSERT_FALSE(witness->Closed());

  web_->Shutdown();

  ASSERT_TRUE(witness->Closed());
  EXPECT_EQ(witness->ShutdownCallsAtClose(), 1);
  EXPECT_EQ(witness->ViewsLeftAtClose(), 0) << "open views still held while the engine stopped";
  EXPECT_FALSE(scripted::AppHeldElsewhereAtShutdown()) << "the App still held when the engine stopped";
  EXPECT_EQ(witness->LibraryLogAtClose(), kLoaded);
  EXPECT_EQ(ReadLines(path_), kLoadedAndFreed);
  EXPECT_FALSE(callable.expired()) << "Shutdown let go of the cookie visitor or its callable";
  delete web_;
  web_ = nullptr;
  EXPECT_TRUE(callable.expired());
}

}  // namespace
}  // namespace webtest
