#ifndef WEB_HOST_WEBINTERFACEIMPL_H_
#define WEB_HOST_WEBINTERFACEIMPL_H_

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "App.h"
#include "CookieVisitor.h"
#include "web/WebInterface.h"

namespace web {

class View;

// The host's interface. Every operation runs on the caller's thread and
// takes no lock: the lists change only through the host's calls, which must
// not overlap.
class WebInterfaceImpl : public WebInterface {
 public:
  WebInterfaceImpl() {}
  // Releases what the object holds; closes no view, leaves the engine
  // running and its libraries loaded.
  ~WebInterfaceImpl() override;

  void SetLogSink(LogSink* sink) override;
  bool Startup(const char* engineDir) override;
  void Shutdown() override;
  void PurgeClosedViews() override;
  int CreateView(const ViewDesc* desc, ViewListener* listener) override;
  void CloseView(int id) override;
  bool GetViewInfo(int id, ViewDesc* out) override;
  void Navigate(int id, const char* url) override;
  void SendMouseEvent(int id, const MouseInput* input) override;
  void SendKeyEvent(int id, const KeyInput* input) override;
  void GetCookies(const char* url, const char** names, int count, CookieCallback callback,
                  bool includeHttpOnly) override;
  void SetCookie(const char* url, const char* name, const char* value, const char* path) override;

  // The open view with `id`, or an empty reference.
  std::shared_ptr<View> FindView(int id) const;

  void VisitCookies(const std::string& url, const std::set<std::string>& names,
                    CookieCallback callback, bool includeHttpOnly);

  // For tests and diagnostics of the lists.
  const std::vector<std::shared_ptr<View>>& GetOpenViews() const { return openViews; }
  const std::vector<std::shared_ptr<View>>& GetClosingViews() const { return closingViews; }

 private:
  // Starts the close of every open view, leaving them on the open list.
  void CloseOpenViews();
  // Waits, busily and at most a little over 5 s, until every closing view
  // is closed.
  void WaitForClosingViews() const;

  CefRefPtr<App> app;
  std::vector<std::shared_ptr<View>> openViews;
  std::vector<std::shared_ptr<View>> closingViews;
  CefRefPtr<CookieVisitor> cookieVisitor;
};

}  // namespace web

#endif  // WEB_HOST_WEBINTERFACEIMPL_H_
