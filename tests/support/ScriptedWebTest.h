#ifndef WEB_TESTS_SCRIPTEDWEBTEST_H_
#define WEB_TESTS_SCRIPTEDWEBTEST_H_

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <string>

#include "RecordingListener.h"

#include "scripted/ScriptedEngine.h"
#include "WebInterfaceImpl.h"
#include "web/Web.h"

namespace webtest {

inline web::ViewDesc MakeDesc(int width, int height, const std::string& url,
                              bool transparent = false) {
  web::ViewDesc desc{};
  desc.width = width;
  desc.height = height;
  desc.transparent = transparent ? 1 : 0;
  std::snprintf(desc.url, sizeof desc.url, "%s", url.c_str());
  return desc;
}

// Whether the blank page that a view's close loads ends its load: when it
// never does, a view closed with a browser stays Closing and keeps it.
inline void SetBlankPageEnds(bool ends) {
  scripted::PageScript blank;
  blank.neverEnds = !ends;
  scripted::SetPage("about:blank", blank);
}

// An interface from CreateWebInterface on the scripted engine directory,
// started; shut down and deleted at the end unless the test did it.
// Listeners must outlive the views that call them: take them from
// Listener(), which keeps them until the engine has shut down.
class ScriptedWebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateWebInterface(&web_, WEB_SCRIPTED_ENGINE_DIR));
    if (StartEngine()) {
      ASSERT_TRUE(web_->Startup(WEB_SCRIPTED_ENGINE_DIR));
    }
  }
  void TearDown() override {
    if (web_ && !shutDown_) web_->Shutdown();
    delete web_;
    web_ = nullptr;
    listeners_.clear();
  }
  // Whether SetUp starts the engine.
  virtual bool StartEngine() const { return true; }

  web::WebInterfaceImpl& Impl() { return static_cast<web::WebInterfaceImpl&>(*web_); }
  void Shutdown() {
    web_->Shutdown();
    shutDown_ = true;
  }
  // Waits until both engine threads have nothing left to do.
  static void Settle() { ASSERT_TRUE(scripted::WaitUntilIdle()); }

  // A listener that lives until after the engine has shut down.
  RecordingListener& Listener() { return listeners_.emplace_back(); }

  web::WebInterface* web_ = nullptr;
  bool shutDown_ = false;
  std::deque<RecordingListener> listeners_;
};

}  // namespace webtest

#endif  // WEB_TESTS_SCRIPTEDWEBTEST_H_
