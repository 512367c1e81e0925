// A small host: loads the library by path the way any host does, opens one
// view on the scripted engine, reports what the view tells it, and closes
// everything again.
//
//   minihost <library path> <engine directory> [url]
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/Win32Api.h"
#include "scripted/ScriptedEngine.h"
#include "web/Web.h"

namespace {

// Engine threads make these calls while main reads the count through Paints, hence the atomic.
class PrintingListener : public web::ViewListener {
 public:
  void OnPaint(const void*, int width, int height) override {
    // The post-increment yields the old count, so only the first paint prints: three paints give
    // one line and leave paints_ at 3.
    if (paints_++ == 0) std::printf("first paint: %dx%d\n", width, height);
  }
  void OnFrameText(const char* text) override { std::printf("frame text: %s\n", text); }
  void OnAddressChange(const char* url) override { std::printf("address: %s\n", url); }
  void OnCursorChange(HCURSOR) override { std::printf("cursor changed\n"); }
  bool OnPopup(const char* url) override {
    std::printf("popup declined: %s\n", url);
    return false;
  }
  int Paints() const { return paints_; }

 private:
  std::atomic<int> paints_{0};
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <library> <engine directory> [url]\n", argv[0]);
    return 2;
  }
  const std::string url = argc > 3 ? argv[3] : "https://example.test/";
  scripted::PageScript page;
  page.frames = {{url, "Hello from the scripted engine", 200}};
  page.paints = 3;
  // The page is registered before CreateView, so that the script is in place when the view asks
  // for the URL.
  scripted::SetPage(url, page);

  HMODULE library = LoadLibraryA(argv[1]);
  if (!library) {
    std::fprintf(stderr, "cannot load %s\n", argv[1]);
    return 1;
  }
  // The step through void (*)() is there for GCC, whose cast-function-type warning accepts that
  // type as a match for any function.
  auto create = reinterpret_cast<CreateWebInterfaceFn>(
      reinterpret_cast<void (*)()>(GetProcAddress(library, "CreateWebInterface")));
  web::WebInterface* web = nullptr;
  if (!create || !create(&web, argv[2])) {
    std::fprintf(stderr, "CreateWebInterface failed for %s\n", argv[2]);
    return 1;
  }
  if (!web->Startup(argv[2])) {
    std::fprintf(stderr, "the engine did not start\n");
    delete web;
    return 1;
  }
  // The view calls this object from engine threads, so it must outlive the view; it lives until
  // main returns.
  PrintingListener listener;
  web::ViewDesc desc{};
  desc.width = 640;
  desc.height = 480;
  std::snprintf(desc.url, sizeof desc.url, "%s", url.c_str());
  const int id = web->CreateView(&desc, &listener);
  // The first wait lets the page load and paint before the view is closed; the second lets the
  // close finish before the purge.
  scripted::WaitUntilIdle();
  web->CloseView(id);
  scripted::WaitUntilIdle();
  web->PurgeClosedViews();
  web->Shutdown();
  // The interface's code lives in the library, so it has to be deleted before FreeLibrary unmaps
  // that code.
  delete web;
  FreeLibrary(library);
  std::printf("view %d: %d paints\n", id, listener.Paints());
  // Success needs at least one paint. A failed load or start also gives 1, and a short command
  // line gives 2.
  return listener.Paints() > 0 ? 0 : 1;
}
