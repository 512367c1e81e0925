// The scripted engine's state: its threads, what tests scripted, what
// reached it. One instance per process.
#ifndef SCRIPTED_ENGINE_H_
#define SCRIPTED_ENGINE_H_

#include <map>
#include <mutex>
#include <vector>

#include "CookieStore.h"
#include "EngineThread.h"
#include "include/scripted/ScriptedEngine.h"

namespace scripted {

class ScriptedBrowser;

class Engine {
 public:
  static Engine& Get();

  EngineThread& Thread(CefThreadId id) { return id == TID_IO ? io_ : ui_; }
  bool Post(CefThreadId id, EngineThread::Task task);
  bool IsRunning();

  bool Initialize(const CefMainArgs& args, const CefSettings& settings, CefRefPtr<CefApp> app,
                  void* sandboxInfo);
  void Shutdown();

  bool CreateBrowser(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client,
                     const std::string& url, const CefBrowserSettings& settings,
                     bool hadRequestContext);
  void ReleaseHeldBrowsers();
  void Forget(int browserId);
  CefRefPtr<ScriptedBrowser> Find(int browserId);
  std::vector<int> LiveBrowsers();

  PageScript PageFor(const std::string& url);
  void Record(Event event);

  CookieStore& Cookies() { return cookies_; }

  // Guards everything below; never held while a client callback runs.
  std::mutex mutex;
  bool initializeResult = true;
  bool createResult = true;
  bool holdCreation = false;
  std::vector<InitializeCall> initializeCalls;
  int shutdownCalls = 0;
  bool appHeldElsewhereAtShutdown = false;
  std::map<std::string, PageScript> pages;
  std::vector<CreateBrowserCall> createCalls;
  std::vector<Event> events;
  CefRefPtr<CefBrowserProcessHandler> browserProcessHandler;

 private:
  void StartBrowser(CefRefPtr<ScriptedBrowser> browser);

  bool running_ = false;
  CefRefPtr<CefApp> app_;
  std::vector<CefRefPtr<ScriptedBrowser>> live_;
  std::vector<CefRefPtr<ScriptedBrowser>> held_;
  int nextBrowserId_ = 1;
  EngineThread ui_;
  EngineThread io_;
  CookieStore cookies_;
};

}  // namespace scripted

#endif  // SCRIPTED_ENGINE_H_
