// The browser side of the message router as tests link it, in place of the
// wrapper library's: it checks what the wrapper's checks (no empty function
// name) and records every configuration and everything passed to it.
#include <memory>
#include <mutex>

#include "include/scripted/ScriptedRouter.h"
#include "include/wrapper/cef_message_router.h"

namespace scripted {
namespace {

std::mutex& RecordsMutex() {
  static std::mutex* mutex = new std::mutex();  // never destroyed: routers may outlive main
  return *mutex;
}

// Guarded by RecordsMutex().
std::vector<std::shared_ptr<RouterRecord>>& Records() {
  static auto* records = new std::vector<std::shared_ptr<RouterRecord>>();
  return *records;
}

class RecordingRouter : public CefMessageRouterBrowserSide {
 public:
  explicit RecordingRouter(std::shared_ptr<RouterRecord> record) : record_(std::move(record)) {}

  bool AddHandler(Handler*, bool) override {
    Note(&RouterRecord::handlersAdded);
    return true;
  }
  bool RemoveHandler(Handler*) override { return false; }
  int GetPendingCount(CefRefPtr<CefBrowser>, Handler*) override { return 0; }
  void OnBeforeClose(CefRefPtr<CefBrowser>) override { Note(&RouterRecord::eventsPassedOn); }
  void OnRenderProcessTerminated(CefRefPtr<CefBrowser>) override {
    Note(&RouterRecord::eventsPassedOn);
  }
  void OnBeforeBrowse(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>) override {
    Note(&RouterRecord::eventsPassedOn);
  }
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser>, CefProcessId,
                                CefRefPtr<CefProcessMessage>) override {
    Note(&RouterRecord::eventsPassedOn);
    return false;
  }

 private:
  void Note(int RouterRecord::*counter) {
    std::lock_guard<std::mutex> lock(RecordsMutex());
    ++((*record_).*counter);
  }

  const std::shared_ptr<RouterRecord> record_;

  IMPLEMENT_REFCOUNTING(RecordingRouter);
};

}  // namespace

std::vector<RouterRecord> Routers() {
  std::lock_guard<std::mutex> lock(RecordsMutex());
  std::vector<RouterRecord> copies;
  for (const std::shared_ptr<RouterRecord>& record : Records()) copies.push_back(*record);
  return copies;
}

}  // namespace scripted

CefRefPtr<CefMessageRouterBrowserSide> CefMessageRouterBrowserSide::Create(
    const CefMessageRouterConfig& config) {
  auto record = std::make_shared<scripted::RouterRecord>();
  record->queryFunction = config.js_query_function.ToString();
  record->cancelFunction = config.js_cancel_function.ToString();
  record->created = !config.js_query_function.empty() && !config.js_cancel_function.empty();
  {
    std::lock_guard<std::mutex> lock(scripted::RecordsMutex());
    scripted::Records().push_back(record);
  }
  if (!record->created) return nullptr;
  return new scripted::RecordingRouter(record);
}
