// Fuzzes the view description a host hands to CreateView, its copy back out
// of GetViewInfo and the address a host hands to Navigate.
//
// Input: the 524 bytes of a ViewDesc (zeros past the end of the input), then
// the text for Navigate.
#include <cstring>
#include <memory>

#include "FuzzHost.h"
#include "scripted/ScriptedEngine.h"

namespace {

// The scripted engine paints a new view at its full size; sizes stay small
// so that a run measures the library, not the engine's fills. Sign and zero
// still reach the library.
int32_t SmallSize(int32_t size) { return size % 97; }

// The url as the description gives it: up to its NUL, never past the field.
std::string DescUrl(const web::ViewDesc& desc) {
  const void* nul = std::memchr(desc.url, 0, sizeof desc.url);
  return std::string(desc.url, nul ? static_cast<const char*>(nul) - desc.url : sizeof desc.url);
}

webfuzz::CheckingListener listener;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  webfuzz::Web();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  webfuzz::Input input(data, size);
  // On the heap at its exact size, so that a read past the record is caught.
  auto desc = std::make_unique<web::ViewDesc>();
  input.Fill(desc.get(), sizeof *desc);
  desc->width = SmallSize(desc->width);
  desc->height = SmallSize(desc->height);
  const web::ViewDesc given = *desc;
  const std::string navigation = input.Rest();

  web::WebInterface& web = webfuzz::Web();
  const int id = web.CreateView(desc.get(), &listener);
  desc.reset();  // the view must hold its own copy
  webfuzz::Check(id > 0, "the scripted engine accepts every view");

  web::ViewDesc copy;
  webfuzz::Check(web.GetViewInfo(id, &copy), "GetViewInfo of an open view");
  webfuzz::Check(std::memcmp(&copy, &given, sizeof copy) == 0,
                 "GetViewInfo returns the 524 bytes given to CreateView");

  webfuzz::Settle();
  const std::vector<int> browsers = scripted::LiveBrowsers();
  webfuzz::Check(browsers.size() == 1, "one browser per view");
  const std::string url = DescUrl(given);
  if (webfuzz::IsUtf8(url)) {
    std::string shown;
    scripted::RunOn(TID_UI, [&shown, id = browsers[0]] {
      shown = scripted::GetBrowser(id)->GetMainFrame()->GetURL().ToString();
    });
    webfuzz::Check(shown == url, "the browser shows the described url");
  }

  scripted::ClearEvents();
  web.Navigate(id, navigation.c_str());
  const std::vector<scripted::Event> loads = scripted::EventsOf(scripted::EventKind::LoadURL);
  webfuzz::Check(loads.size() == 1, "one load per navigation of a view with a browser");
  if (webfuzz::IsUtf8(navigation)) webfuzz::Check(loads[0].url == navigation, "the engine loads the address");

  webfuzz::CloseAndPurge(id);
  webfuzz::Check(!web.GetViewInfo(id, &copy), "a closed view is not found");
  webfuzz::Check(scripted::LiveBrowsers().empty(), "the closed view's browser is closed");
  return 0;
}
