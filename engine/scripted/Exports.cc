// The engine API that the scripted engine exports.
#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "include/cef_cookie.h"
#include "include/cef_task.h"
#include "CookieStore.h"
#include "Engine.h"

using scripted::Engine;

bool CefInitialize(const CefMainArgs& args, const CefSettings& settings,
                   CefRefPtr<CefApp> application, void* windows_sandbox_info) {
  return Engine::Get().Initialize(args, settings, application, windows_sandbox_info);
}

void CefShutdown() {
  Engine::Get().Shutdown();
}

bool CefCurrentlyOn(CefThreadId threadId) {
  if (threadId != TID_UI && threadId != TID_IO) return false;
  return Engine::Get().Thread(threadId).IsCurrent();
}

bool CefPostTask(CefThreadId threadId, CefRefPtr<CefTask> task) {
  if (!task) return false;
  return Engine::Get().Post(threadId, [task] { task->Execute(); });
}

bool CefBrowserHost::CreateBrowser(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client,
                                   const CefString& url, const CefBrowserSettings& settings,
                                   CefRefPtr<CefRequestContext> request_context) {
  return Engine::Get().CreateBrowser(windowInfo, client, url.ToString(), settings,
                                     request_context.get() != nullptr);
}

CefRefPtr<CefCookieManager> CefCookieManager::GetGlobalManager() {
  if (!Engine::Get().IsRunning()) return nullptr;
  static CefRefPtr<CefCookieManager>* manager =
      new CefRefPtr<CefCookieManager>(new scripted::ScriptedCookieManager());
  return *manager;
}
