// The interface object itself: its lifetime, view lookup and the plain
// operations on one open view.
#include "WebInterfaceImpl.h"

#include <cstring>

#include "Logger.h"
#include "View.h"

namespace web {

WebInterfaceImpl::~WebInterfaceImpl() {
  cookieVisitor = nullptr;
  closingViews.clear();
  closingViews.shrink_to_fit();
  openViews.clear();
  openViews.shrink_to_fit();
  app = nullptr;
}

void WebInterfaceImpl::SetLogSink(LogSink* sink) {
  Logger::Instance().SetSink(sink);
}

std::shared_ptr<View> WebInterfaceImpl::FindView(int id) const {
  for (const std::shared_ptr<View>& view : openViews) {
    if (view->GetId() == id) return view;
  }
  return nullptr;
}

bool WebInterfaceImpl::GetViewInfo(int id, ViewDesc* out) {
  std::shared_ptr<View> view = FindView(id);
  if (!view) return false;
  std::memcpy(out, &view->GetDesc(), sizeof(ViewDesc));
  return true;
}

void WebInterfaceImpl::Navigate(int id, const char* url) {
  if (std::shared_ptr<View> view = FindView(id)) view->LoadURL(url);
}

void WebInterfaceImpl::SendMouseEvent(int id, const MouseInput* input) {
  if (std::shared_ptr<View> view = FindView(id)) view->SendMouseEvent(input);
}

void WebInterfaceImpl::SendKeyEvent(int id, const KeyInput* input) {
  if (std::shared_ptr<View> view = FindView(id)) view->SendKeyEvent(input);
}

}  // namespace web
