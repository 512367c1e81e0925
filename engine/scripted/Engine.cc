/*
 * Runs a scripted engine: it starts and stops a UI and an IO thread, creates browsers and records
 * the calls made to it. Initialize starts both threads and announces the context on the UI thread;
 * CreateBrowser then either starts a browser there or holds it until released. One mutex guards
 * the shared state, and since it is not recursive, calls into browsers and application objects are
 * made after it is released. Shutdown closes the live browsers on the UI thread, stops the threads
 * and only then marks the engine as stopped.
 */
#include "Engine.h"

#include <algorithm>

#include "ScriptedBrowser.h"

namespace scripted {

Engine& Engine::Get() {
  static Engine* engine = new Engine();  // never destroyed: threads may outlive main
  return *engine;
}

bool Engine::IsRunning() {
  std::lock_guard<std::mutex> lock(mutex);
  return running_;
}

bool Engine::Post(CefThreadId id, EngineThread::Task task) {
  // Rejects other thread ids before Thread is asked for them.
  if (id != TID_UI && id != TID_IO) return false;
  return Thread(id).Post(std::move(task));
}

bool Engine::Initialize(const CefMainArgs& args, const CefSettings& settings,
                        CefRefPtr<CefApp> app, void* sandboxInfo) {
  bool accept;
  {
    std::lock_guard<std::mutex> lock(mutex);
    accept = initializeResult && !running_;
    // Refused calls are recorded too, with `accept` false.
    initializeCalls.push_back({settings, app.get(), args.instance, sandboxInfo, accept});
    if (!accept) return false;
    running_ = true;
    app_ = app;
  }
  ui_.Start();
  io_.Start();
  ui_.Post([this, app] {
    CefRefPtr<CefBrowserProcessHandler> handler = app ? app->GetBrowserProcessHandler() : nullptr;
    // Called without the mutex, so the handler may create browsers at once. It is stored only
    // afterwards, so a test that sees it knows this call has returned.
    if (handler) handler->OnContextInitialized();
    std::lock_guard<std::mutex> lock(mutex);
    browserProcessHandler = handler;
  });
  return true;
}

void Engine::Shutdown() {
  CefRefPtr<CefBrowserProcessHandler> handler;
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Counts calls made while the engine is not running as well.
    ++shutdownCalls;
    if (!running_) return;
    handler.swap(browserProcessHandler);
  }
  // Without the engine's second reference (its browser-process handler),
  // the application object has one more reference than the engine's own
  // only while someone else still holds it.
  handler = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex);
    appHeldElsewhereAtShutdown = app_ && !app_->HasOneRef();
  }
  // Every browser still open is closed on the UI thread first.
  RunOn(TID_UI, [this] {
    // Closing works on a copy without the lock, so live_ may shrink during the loop. Held browsers
    // are dropped without ever having been started.
    std::vector<CefRefPtr<ScriptedBrowser>> browsers;
    {
      std::lock_guard<std::mutex> lock(mutex);
      browsers = live_;
      held_.clear();
    }
    for (const CefRefPtr<ScriptedBrowser>& browser : browsers) browser->Close();
  });
  io_.Stop();
  ui_.Stop();
  // Declared outside the locked block so that the last references go after the mutex is free;
  // destructors may call back into the engine.
  CefRefPtr<CefApp> app;
  std::vector<CefRefPtr<ScriptedBrowser>> browsers;
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Cleared only after both threads have stopped, so an Initialize during shutdown is refused.
    running_ = false;
    app.swap(app_);
    browsers.swap(live_);
  }
}

bool Engine::CreateBrowser(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client,
                           const std::string& url, const CefBrowserSettings& settings,
                           bool hadRequestContext) {
  CefRefPtr<ScriptedBrowser> browser;
  bool hold;
  {
    std::lock_guard<std::mutex> lock(mutex);
    const bool accept = running_ && createResult;
    // Only accepted calls use up a number: accepted, refused, accepted gives 1, 0, 2 if counting
    // starts at 1.
    const int id = accept ? nextBrowserId_++ : 0;
    createCalls.push_back({windowInfo, settings, url, client.get(), hadRequestContext, accept, id});
    if (!accept) return false;
    browser = new ScriptedBrowser(id, client, url);
    hold = holdCreation;
    // A held browser is not in live_, so Find and LiveBrowsers do not report it yet.
    if (hold) held_.push_back(browser);
  }
  // Outside the block above, because StartBrowser locks the mutex again.
  if (!hold) StartBrowser(browser);
  return true;
}

void Engine::StartBrowser(CefRefPtr<ScriptedBrowser> browser) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Listed before Create has run, so Find can return a browser that is still waiting for its
    // creation on the UI thread.
    live_.push_back(browser);
  }
  ui_.Post([browser] { browser->Create(); });
}

void Engine::ReleaseHeldBrowsers() {
  std::vector<CefRefPtr<ScriptedBrowser>> held;
  {
    std::lock_guard<std::mutex> lock(mutex);
    // The list is taken and holding ends under one lock, so a concurrent CreateBrowser either
    // lands in this list or starts its browser itself.
    held.swap(held_);
    holdCreation = false;
  }
  for (const CefRefPtr<ScriptedBrowser>& browser : held) StartBrowser(browser);
}

void Engine::Forget(int browserId) {
  // Declared before the lock, hence destroyed after it: if this is the last reference, the
  // browser's destructor runs with the mutex free.
  CefRefPtr<ScriptedBrowser> forgotten;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = std::find_if(live_.begin(), live_.end(),
                         [browserId](const CefRefPtr<ScriptedBrowser>& b) { return b->GetIdentifier() == browserId; });
  if (it == live_.end()) return;
  forgotten = *it;
  live_.erase(it);
}

CefRefPtr<ScriptedBrowser> Engine::Find(int browserId) {
  std::lock_guard<std::mutex> lock(mutex);
  for (const CefRefPtr<ScriptedBrowser>& browser : live_) {
    if (browser->GetIdentifier() == browserId) return browser;
  }
  return nullptr;
}

std::vector<int> Engine::LiveBrowsers() {
  std::lock_guard<std::mutex> lock(mutex);
  std::vector<int> ids;
  for (const CefRefPtr<ScriptedBrowser>& browser : live_) ids.push_back(browser->GetIdentifier());
  return ids;
}

PageScript Engine::PageFor(const std::string& url) {
  PageScript page;
  {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = pages.find(url);
    if (it != pages.end()) page = it->second;
  }
  // An unknown URL, or a page without frames, gets one frame with that URL and status 200, so
  // callers can count on a first frame.
  if (page.frames.empty()) page.frames.push_back(FrameScript{url, "", 200});
  return page;
}

void Engine::Record(Event event) {
  std::lock_guard<std::mutex> lock(mutex);
  events.push_back(std::move(event));
}

}  // namespace scripted
