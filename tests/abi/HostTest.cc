// The library as a host sees it: loaded by its path at run time, never
// linked; its one export found by name; the interface used through the
// host's own declaration of its slots, each operation checked by what it
// does.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "EngineFileNames.h"
#include "HostInterface.h"
#include "LoadedLibrary.h"
#include "LoadedModules.h"
#include "RecordingListener.h"
#include "WaitFor.h"
#include "scripted/ScriptedEngine.h"

namespace webtest {
namespace {

using Kind = RecordingListener::Kind;
using scripted::EventKind;

class RecordingSink : public web::LogSink {
 public:
  void Log(int level, const char* text, int length) override {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.emplace_back(text, length);
  }
  std::vector<std::string> Lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

// The (name, value) pairs a cookie callback is told.
class CookieRecord {
 public:
  std::function<void(const char*, const char*)> Callback() {
    return [this](const char* name, const char* value) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        cookies_.emplace_back(name, value);
      }
      changed_.notify_all();
    };
  }
  bool WaitForCookies(size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    return WaitFor(lock, changed_, [&] { return cookies_.size() >= count; });
  }
  std::vector<std::pair<std::string, std::string>> Cookies() {
    std::lock_guard<std::mutex> lock(mutex_);
    return cookies_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::pair<std::string, std::string>> cookies_;
};

web::ViewDesc Desc(int width, int height, const char* url) {
  web::ViewDesc desc{};
  desc.width = width;
  desc.height = height;
  std::strncpy(desc.url, url, sizeof desc.url - 1);
  return desc;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class Host : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(library_) << "cannot load " << WEB_LIBRARY_PATH;
    create_ = library_.Find<host::CreateWebInterfaceFn>("CreateWebInterface");
    ASSERT_NE(create_, nullptr);
  }

  LoadedLibrary library_{WEB_LIBRARY_PATH};
  host::CreateWebInterfaceFn create_ = nullptr;
  RecordingSink sink_;
  RecordingListener listener_;
  CookieRecord cookies_;
};

TEST_F(Host, UsesEveryOperationFromCreationToDelete) {
  scripted::SetPage("https://abi.test/", {{{"https://abi.test/", "first page", 200}}});
  scripted::SetPage("https://abi.test/next", {{{"https://abi.test/next", "next page", 200}}});
  host::WebInterface* web = nullptr;
  ASSERT_TRUE(create_(&web, WEB_SCRIPTED_ENGINE_DIR));
  ASSERT_NE(web, nullptr);

  web->SetLogSink(&sink_);
  ASSERT_TRUE(web->Startup(WEB_SCRIPTED_ENGINE_DIR));
  EXPECT_TRUE(scripted::IsRunning());
  EXPECT_TRUE(Contains(sink_.Lines(), "Web Engine Startup"));

  web::ViewDesc desc = Desc(320, 200, "https://abi.test/");
  desc.url[100] = 'x';  // behind the NUL: travels with the record
  const int id = web->CreateView(&desc, &listener_);
  ASSERT_EQ(id, 1);
  EXPECT_TRUE(
      Contains(sink_.Lines(), "web:CreateView: wdith 320, height 200, url https://abi.test/"));
  ASSERT_TRUE(listener_.WaitForCalls(Kind::FrameText, 1));

  web::ViewDesc out{};
  ASSERT_TRUE(web->GetViewInfo(id, &out));
  EXPECT_EQ(std::memcmp(&out, &desc, sizeof desc), 0);

  web->Navigate(id, "https://abi.test/next");
  ASSERT_TRUE(listener_.WaitForCalls(Kind::FrameText, 2));
  EXPECT_EQ(listener_.TextsOf(Kind::FrameText),
            (std::vector<std::string>{"first page", "next page"}));

  const web::MouseInput move{web::Move, 11, 22, 0, 0};
  web->SendMouseEvent(id, &move);
  const web::KeyInput keyDown{0x0100, 0x41, 0x001E0001};  // WM_KEYDOWN 'A'
  web->SendKeyEvent(id, &keyDown);
  std::vector<scripted::Event> moves = scripted::EventsOf(EventKind::MouseMove);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].mouse.x, 11);
  EXPECT_EQ(moves[0].mouse.y, 22);
  EXPECT_FALSE(scripted::EventsOf(EventKind::KeyEvent).empty());

  web->SetCookie("http://127.0.0.1:8080/", "abi", "yes", "/");
  ASSERT_TRUE(scripted::WaitUntilIdle());
  ASSERT_EQ(scripted::EventsOf(EventKind::CookieSet).size(), 1u);
  const char* names[] = {"abi"};
  web->GetCookies("http://127.0.0.1:8080/", names, 1, cookies_.Callback(), false);
  ASSERT_TRUE(cookies_.WaitForCookies(1));
  EXPECT_EQ(cookies_.Cookies(), (std::vector<std::pair<std::string, std::string>>{{"abi", "yes"}}));

  web->CloseView(id);
  EXPECT_FALSE(web->GetViewInfo(id, &out));
  ASSERT_TRUE(scripted::WaitUntilIdle());
  web->PurgeClosedViews();
  EXPECT_TRUE(scripted::LiveBrowsers().empty());
  // A purge only forgets closed views; the engine runs on.
  EXPECT_TRUE(scripted::IsRunning());
  EXPECT_FALSE(Contains(sink_.Lines(), "Web Engine Shutdown"));

  web->Shutdown();
  EXPECT_FALSE(scripted::IsRunning());
  EXPECT_TRUE(Contains(sink_.Lines(), "Web Engine Shutdown"));
  // Shutdown freed the engine libraries that CreateWebInterface loaded.
  for (int i = 1; i < kEngineFileCount; ++i) EXPECT_FALSE(IsLoaded(ScriptedEngineFile(i))) << i;

  web->SetLogSink(nullptr);
  delete web;
}

// The library's own unloading frees none of the engine libraries that are
// still listed: only Shutdown does.
TEST_F(Host, UnloadingTheLibraryWithoutShutdownLeavesTheEngineLibrariesLoaded) {
  host::WebInterface* web = nullptr;
  ASSERT_TRUE(create_(&web, WEB_SCRIPTED_ENGINE_DIR));
  delete web;
  library_.Free();
  EXPECT_FALSE(IsLoaded(WEB_LIBRARY_PATH)) << "the library stayed loaded";
  for (int i = 0; i < kEngineFileCount; ++i) EXPECT_TRUE(IsLoaded(ScriptedEngineFile(i))) << i;
}

}  // namespace
}  // namespace webtest
