// Creating, closing and purging views, and the rules of the two lists.
#include <algorithm>

#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "BrowserHandler.h"
#include "Logger.h"
#include "View.h"
#include "ViewDescUrl.h"
#include "WebInterfaceImpl.h"

namespace web {

// Ids of the whole process: 1, 2, 3 ... in the order of successful
// creations, never given twice. Unguarded, like the lists.
int LastViewId = 0;

int WebInterfaceImpl::CreateView(const ViewDesc* desc, ViewListener* listener) {
  const std::string url = ViewDescUrl(*desc);
  Logger::Instance().Log(Info, "web:CreateView: wdith %d, height %d, url %s", desc->width,
                         desc->height, url.c_str());

  auto view = std::make_shared<View>(*desc, listener);
  CefRefPtr<BrowserHandler> handler = new BrowserHandler(view);
  view->SetHandler(handler);

  CefWindowInfo windowInfo;
  windowInfo.SetAsWindowless(CefWindowHandle(), desc->transparent != 0);
  CefBrowserSettings settings;
  if (!CefBrowserHost::CreateBrowser(windowInfo, handler.get(), CefString(url), settings,
                                     nullptr)) {
    return -1;
  }
  openViews.push_back(view);
  openViews.back()->SetId(++LastViewId);
  return LastViewId;
}

void WebInterfaceImpl::CloseView(int id) {
  auto found = std::find_if(openViews.begin(), openViews.end(),
                            [id](const std::shared_ptr<View>& view) { return view->GetId() == id; });
  if (found == openViews.end()) return;
  std::shared_ptr<View> view = *found;
  // Already being closed, by a close of the host's that waits for the
  // listener call this one comes from: that close goes on by itself.
  if (view->IsCloseStarted()) return;
  closingViews.push_back(view);
  view->Close();
  // A listener call that Close waited for may have closed other views
  // meanwhile, so the view is looked for again, and only it is erased.
  std::erase(openViews, view);
}

void WebInterfaceImpl::PurgeClosedViews() {
  std::erase_if(closingViews, [](const std::shared_ptr<View>& view) { return view->IsClosed(); });
}

}  // namespace web
