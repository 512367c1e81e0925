// The fixture of the end-to-end tests: a loopback server with the test's
// pages, and the library loaded and started on the Chromium engine, used
// only through its host-facing interface.
#ifndef WEB_TESTS_E2E_WEBE2ETEST_H_
#define WEB_TESTS_E2E_WEBE2ETEST_H_

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/LoopbackHttpServer.h"
#include "support/RecordingViewListener.h"
#include "support/WebLibrary.h"

namespace e2e {

class WebE2ETest : public testing::Test {
 protected:
  static constexpr int kWidth = 240;
  static constexpr int kHeight = 160;

  // Tests add their pages first, then call this.
  void StartWeb() {
    ASSERT_TRUE(server_.Start());
    ASSERT_TRUE(library_.Load(WEB_LIBRARY_PATH, WEB_CHROMIUM_ENGINE_DIR)) << library_.error();
    ASSERT_TRUE(library_.create()(&web_, WEB_CHROMIUM_ENGINE_DIR));
    ASSERT_TRUE(web_->Startup(WEB_CHROMIUM_ENGINE_DIR));
  }

  void TearDown() override {
    if (web_) {
      web_->Shutdown();
      delete web_;
    }
    server_.Stop();
  }

  // A listener that outlives the views: TearDown shuts down first.
  RecordingViewListener& NewListener() {
    listeners_.push_back(std::make_unique<RecordingViewListener>());
    return *listeners_.back();
  }

  int OpenView(const std::string& path, RecordingViewListener& listener, bool transparent = false) {
    web::ViewDesc desc{};
    desc.width = kWidth;
    desc.height = kHeight;
    desc.transparent = transparent ? 1 : 0;
    std::snprintf(desc.url, sizeof desc.url, "%s", server_.Url(path).c_str());
    return web_->CreateView(&desc, &listener);
  }

  void Click(int id, int x, int y) {
    for (uint8_t down : {1, 0}) {
      web::MouseInput input{web::Button, x, y, 0, down};
      web_->SendMouseEvent(id, &input);
    }
  }

  void MoveTo(int id, int x, int y) {
    web::MouseInput input{web::Move, x, y, 0, 0};
    web_->SendMouseEvent(id, &input);
  }

  // A key as a window receives it: key-down, the character, key-up.
  void Type(int id, char character, uint32_t virtualKey) {
    web::KeyInput down{0x100, virtualKey, 1};
    web::KeyInput typed{0x102, static_cast<uint32_t>(static_cast<unsigned char>(character)), 1};
    web::KeyInput up{0x101, virtualKey, static_cast<int32_t>(0xC0000001u)};
    for (const web::KeyInput* input : {&down, &typed, &up}) web_->SendKeyEvent(id, input);
  }

  LoopbackHttpServer server_;
  WebLibrary library_;
  web::WebInterface* web_ = nullptr;
  std::vector<std::unique_ptr<RecordingViewListener>> listeners_;
};

}  // namespace e2e

#endif  // WEB_TESTS_E2E_WEBE2ETEST_H_
