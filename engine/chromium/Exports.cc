// The engine's exported functions.
#include <atomic>

#include "ChromiumBrowser.h"
#include "CookieManager.h"
#include "Engine.h"
#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "include/cef_cookie.h"
#include "include/cef_task.h"

namespace {

// Each replaces only its own missing dimension: a window given as 1024 x 0 falls back to 1024 x
// 600.
constexpr int kFallbackWidth = 800;
constexpr int kFallbackHeight = 600;

// Incremented before use, so the first browser gets 1; atomic, so creations on different threads
// never share a number.
std::atomic<int> lastBrowserIdentifier{0};

}  // namespace

// Only the settings reach the engine; the other arguments are ignored.
bool CefInitialize(const CefMainArgs& args, const CefSettings& settings, CefRefPtr<CefApp> application,
                   void* windows_sandbox_info) {
  return chromium::Engine::Instance().Initialize(settings);
}

void CefShutdown() { chromium::Engine::Instance().Shutdown(); }

bool CefCurrentlyOn(CefThreadId threadId) { return chromium::Engine::Instance().CurrentlyOn(threadId); }

bool CefPostTask(CefThreadId threadId, CefRefPtr<CefTask> task) {
  if (!task) return false;
  // The captured reference keeps the task alive until it has run or its closure is dropped.
  return chromium::Engine::Instance().Post(threadId, [task] { task->Execute(); });
}

bool CefBrowserHost::CreateBrowser(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client,
                                   const CefString& url, const CefBrowserSettings& settings,
                                   CefRefPtr<CefRequestContext> request_context) {
  chromium::Engine& engine = chromium::Engine::Instance();
  // Only windowless browsers: this engine has no windows to give.
  if (!client || !engine.IsRunning() || !engine.windowlessEnabled() || !windowInfo.windowless_rendering_enabled) {
    return false;
  }
  CefRect fallback(0, 0, windowInfo.width > 0 ? windowInfo.width : kFallbackWidth,
                   windowInfo.height > 0 ? windowInfo.height : kFallbackHeight);
  CefRefPtr<chromium::ChromiumBrowser> browser = new chromium::ChromiumBrowser(
      ++lastBrowserIdentifier, client, url.ToString(), windowInfo.transparent_painting_enabled != 0, fallback);
  // True means only that the start was queued, not that Start has run; the closure's reference
  // keeps the browser alive until then.
  return engine.Post(TID_UI, [browser] { browser->Start(); });
}

CefRefPtr<CefCookieManager> CefCookieManager::GetGlobalManager() {
  static chromium::CookieManager* manager = [] {
    auto* created = new chromium::CookieManager();
    created->AddRef();  // lives as long as the process
    return created;
  }();
  // Asked at each call: the manager is made once, even before the engine runs, but handed out only
  // while it does.
  if (!chromium::Engine::Instance().IsRunning()) return nullptr;
  return manager;
}
