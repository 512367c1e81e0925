// The browser side of the message router. It keeps the handlers that
// queries go to; this generation's router answers a query only through a
// handler, so one without handlers holds nothing.
#include <algorithm>
#include <mutex>
#include <vector>

#include "include/wrapper/cef_message_router.h"

namespace {

// The handler list is the only state that changes, and mutex_ guards it. It holds bare pointers
// that the router neither owns nor deletes, and no method here calls through them. The event
// methods ignore their arguments and touch no state, so they take no lock.
class MessageRouterBrowserSide : public CefMessageRouterBrowserSide {
 public:
  explicit MessageRouterBrowserSide(const CefMessageRouterConfig& config) : config_(config) {}

  // Handlers are told apart by address, and a second add of the same one is refused. Search and
  // insertion share one lock, so two threads cannot both add it. With A, B in the list, adding C
  // gives C, A, B when first is true and A, B, C otherwise.
  bool AddHandler(Handler* handler, bool first) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end()) return false;
    handlers_.insert(first ? handlers_.begin() : handlers_.end(), handler);
    return true;
  }
  bool RemoveHandler(Handler* handler) override {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = std::find(handlers_.begin(), handlers_.end(), handler);
    if (it == handlers_.end()) return false;
    handlers_.erase(it);
    return true;
  }
  int GetPendingCount(CefRefPtr<CefBrowser>, Handler*) override { return 0; }
  void OnBeforeClose(CefRefPtr<CefBrowser>) override {}
  void OnRenderProcessTerminated(CefRefPtr<CefBrowser>) override {}
  void OnBeforeBrowse(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>) override {}
  // False tells the caller that the router did not handle the message.
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser>, CefProcessId,
                                CefRefPtr<CefProcessMessage>) override {
    return false;
  }

 private:
  const CefMessageRouterConfig config_;
  std::mutex mutex_;
  std::vector<Handler*> handlers_;

  IMPLEMENT_REFCOUNTING(MessageRouterBrowserSide);
};

}  // namespace

CefRefPtr<CefMessageRouterBrowserSide> CefMessageRouterBrowserSide::Create(
    const CefMessageRouterConfig& config) {
  // Both names are required, so a caller must be ready for a null router.
  if (config.js_query_function.empty() || config.js_cancel_function.empty()) return nullptr;
  return new MessageRouterBrowserSide(config);
}
