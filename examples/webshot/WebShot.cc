// webshot: opens one off-screen view on a URL, waits until the page has
// loaded and painted, writes the view's pixels as a PNG, and prints the
// frame texts and address changes on the way.
//
//   webshot [URL] [--size WxH] [--out FILE] [--library libWeb.so] [--engine DIR]
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Options.h"
#include "PngFile.h"
#include "ShotListener.h"
#include "web/Web.h"

namespace {

constexpr auto kQuietPeriod = std::chrono::milliseconds(500);
constexpr auto kPageTimeout = std::chrono::seconds(20);

// On Linux the library needs libcef.so when it loads. Loading the engine
// directory's libcef first, into the global namespace, makes the loader use
// that one for the library too.
CreateWebInterfaceFn LoadLibrary(const Options& options) {
  std::string engine = options.engineDir + "/libcef.so";
  if (!dlopen(engine.c_str(), RTLD_NOW | RTLD_GLOBAL)) {
    std::fprintf(stderr, "cannot load %s: %s\n", engine.c_str(), dlerror());
    return nullptr;
  }
  void* library = dlopen(options.library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "cannot load %s: %s\n", options.library.c_str(), dlerror());
    return nullptr;
  }
  auto create = reinterpret_cast<CreateWebInterfaceFn>(dlsym(library, "CreateWebInterface"));
  if (!create) std::fprintf(stderr, "%s has no CreateWebInterface\n", options.library.c_str());
  return create;
}

web::ViewDesc Describe(const Options& options) {
  web::ViewDesc desc{};
  desc.width = options.width;
  desc.height = options.height;
  desc.transparent = 0;
  std::snprintf(desc.url, sizeof desc.url, "%s", options.url.c_str());
  return desc;
}

bool Shoot(web::WebInterface& web, const Options& options) {
  ShotListener listener;
  web::ViewDesc desc = Describe(options);
  int id = web.CreateView(&desc, &listener);
  if (id < 0) {
    std::fprintf(stderr, "the engine refused the view\n");
    return false;
  }
  bool painted = listener.WaitUntilSettled(kQuietPeriod, kPageTimeout);
  // No listener call runs or starts once CloseView has returned.
  web.CloseView(id);
  if (!painted) {
    std::fprintf(stderr, "no paint within %lld s\n", static_cast<long long>(kPageTimeout.count()));
    return false;
  }
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
  listener.TakePixels(pixels, width, height);
  if (!WritePng(options.out, pixels, width, height)) {
    std::fprintf(stderr, "cannot write %s\n", options.out.c_str());
    return false;
  }
  std::printf("wrote %s (%dx%d)\n", options.out.c_str(), width, height);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return 2;
  CreateWebInterfaceFn create = LoadLibrary(options);
  web::WebInterface* web = nullptr;
  if (!create || !create(&web, options.engineDir.c_str())) {
    std::fprintf(stderr, "cannot load the engine from %s\n", options.engineDir.c_str());
    return 1;
  }
  if (!web->Startup(options.engineDir.c_str())) {
    std::fprintf(stderr, "the engine did not start\n");
    web->Shutdown();
    delete web;
    return 1;
  }
  bool shot = Shoot(*web, options);
  web->PurgeClosedViews();
  web->Shutdown();
  delete web;
  return shot ? 0 : 1;
}
