// The control API that tests use.
#include <atomic>
#include <condition_variable>
#include <memory>

#include "CookieStore.h"
#include "Engine.h"
#include "ScriptedBrowser.h"

namespace scripted {

namespace {

// The first call creates the engine, so these functions work before it is initialized.
Engine& E() { return Engine::Get(); }

// Runs `action` on the browser's UI thread, if the browser lives.
void OnBrowser(int browserId, CefThreadId thread,
               std::function<void(ScriptedBrowser&)> action) {
  // The lookup happens at once, on the caller's thread. A browser whose creation is held is not
  // found, and the call then does nothing.
  CefRefPtr<ScriptedBrowser> browser = E().Find(browserId);
  if (!browser) return;
  // The task owns a reference and its own copy of `action`, so both outlive this call even if the
  // engine forgets the browser before the task runs.
  E().Post(thread, [browser, action] { action(*browser); });
}

}  // namespace

// The URL is an exact key: PageFor does no normalizing, so a trailing slash makes a different
// page. A second call for a URL replaces its page.
void SetPage(const std::string& url, PageScript page) {
  std::lock_guard<std::mutex> lock(E().mutex);
  E().pages[url] = std::move(page);
}

void SetInitializeResult(bool accept) {
  std::lock_guard<std::mutex> lock(E().mutex);
  E().initializeResult = accept;
}

// The copy is made while the lock is held, so the caller can read it while the engine goes on
// recording.
std::vector<InitializeCall> InitializeCalls() {
  std::lock_guard<std::mutex> lock(E().mutex);
  return E().initializeCalls;
}

int ShutdownCalls() {
  std::lock_guard<std::mutex> lock(E().mutex);
  return E().shutdownCalls;
}

// Takes no lock here, because Engine::IsRunning locks the same non-recursive mutex itself.
bool IsRunning() { return E().IsRunning(); }

bool AppHeldElsewhereAtShutdown() {
  std::lock_guard<std::mutex> lock(E().mutex);
  return E().appHeldElsewhereAtShutdown;
}

// Null until OnContextInitialized has returned, and null again once Shutdown has begun to let go
// of it.
CefRefPtr<CefBrowserProcessHandler> BrowserProcessHandler() {
  std::lock_guard<std::mutex> lock(E().mutex);
  return E().browserProcessHandler;
}

void SetCreateBrowserResult(bool accept) {
  std::lock_guard<std::mutex> lock(E().mutex);
  E().createResult = accept;
}

// Affects later creations only. Passing false does not start browsers already held;
// ReleaseHeldBrowsers does that.
void HoldBrowserCreation(bool hold) {
  std::lock_guard<std::mutex> lock(E().mutex);
  E().holdCreation = hold;
}

void ReleaseHeldBrowsers() { E().ReleaseHeldBrowsers(); }

std::vector<CreateBrowserCall> CreateBrowserCalls() {
  std::lock_guard<std::mutex> lock(E().mutex);
  return E().createCalls;
}

std::vector<int> LiveBrowsers() { return E().LiveBrowsers(); }

CefRefPtr<CefBrowser> GetBrowser(int browserId) { return E().Find(browserId).get(); }

// An unknown browser gives the empty rectangle 0, 0, 0, 0, which cannot be told from a real empty
// one.
CefRect ViewRectAtCreation(int browserId) {
  CefRefPtr<ScriptedBrowser> browser = E().Find(browserId);
  return browser ? browser->ViewRectAtCreation() : CefRect();
}

// Returns before the browser has painted. A test that checks the effect has to wait, for example
// with WaitUntilIdle.
void Paint(int browserId, CefRenderHandler::PaintElementType type, int width, int height, uint32_t bgra) {
  OnBrowser(browserId, TID_UI, [=](ScriptedBrowser& b) { b.Paint(type, width, height, bgra); });
}

void ChangeCursor(int browserId, CefRenderHandler::CursorType type) {
  OnBrowser(browserId, TID_UI, [=](ScriptedBrowser& b) { b.ChangeCursor(type); });
}

// Runs on the IO thread, while the other browser actions here run on the UI thread.
void RequestPopup(int browserId, const std::string& url) {
  OnBrowser(browserId, TID_IO, [=](ScriptedBrowser& b) { b.RequestPopup(url); });
}

void WriteConsole(int browserId, const std::string& message) {
  OnBrowser(browserId, TID_UI, [=](ScriptedBrowser& b) { b.WriteConsole(message); });
}

void ChangeAddress(int browserId, int frameIndex, const std::string& url) {
  OnBrowser(browserId, TID_UI, [=](ScriptedBrowser& b) { b.ChangeAddress(frameIndex, url); });
}

void EndLoad(int browserId, int frameIndex, int status) {
  OnBrowser(browserId, TID_UI, [=](ScriptedBrowser& b) { b.EndLoad(frameIndex, status); });
}

// The offset keeps the handle for type 0 from being null; a type with value 2 gives 0x1002.
CefCursorHandle CursorHandle(CefRenderHandler::CursorType type) {
  // A stable, distinct, never-dereferenced handle per type.
  return reinterpret_cast<CefCursorHandle>(static_cast<uintptr_t>(0x1000 + type));
}

std::vector<Event> Events() {
  std::lock_guard<std::mutex> lock(E().mutex);
  return E().events;
}

// Filters a snapshot outside the lock and keeps the recorded order. Locking here as well would
// deadlock with Events.
std::vector<Event> EventsOf(EventKind kind) {
  std::vector<Event> all = Events(), matching;
  for (const Event& event : all) {
    if (event.kind == kind) matching.push_back(event);
  }
  return matching;
}

void ClearEvents() {
  std::lock_guard<std::mutex> lock(E().mutex);
  E().events.clear();
}

std::thread::id UiThread() { return E().Thread(TID_UI).Id(); }
std::thread::id IoThread() { return E().Thread(TID_IO).Id(); }

bool RunOn(CefThreadId thread, std::function<void()> task, std::chrono::milliseconds timeout) {
  struct Completion {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
  };
  // Shared with the task, because after a timeout this function returns while the task may still
  // be waiting to run or running. For the same reason, whatever `task` refers to must outlive the
  // wait.
  auto completion = std::make_shared<Completion>();
  const bool posted = E().Post(thread, [completion, task] {
    task();
    // Setting the flag under the lock means the waiter cannot check it, miss the notification and
    // then sleep.
    std::lock_guard<std::mutex> lock(completion->mutex);
    completion->finished = true;
    completion->done.notify_all();
  });
  if (!posted) return false;
  std::unique_lock<std::mutex> lock(completion->mutex);
  // The predicate covers a task that finished before the wait began as well as spurious wakeups.
  // False means the time ran out, not that the task was cancelled.
  return completion->done.wait_for(lock, timeout, [&] { return completion->finished; });
}

bool WaitUntilIdle(std::chrono::milliseconds timeout) {
  // One deadline for all rounds, so repeated flushing does not restart the timeout.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Idle once a flush of each thread finds both with nothing left to do,
  // twice in a row (a task on one thread may post to the other). Each flush
  // looks at its own thread's queue from inside, where no other task of
  // that thread runs beside it (from outside, the thread may still be
  // finishing the flush itself); then both queues must still be empty.
  int quietRounds = 0;
  while (quietRounds < 2) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // The rest is cut to whole milliseconds, so less than 1 ms counts as none. A timeout of 0
    // therefore gives false even when the engine is stopped.
    if (left.count() <= 0) return false;
    if (!E().IsRunning()) return true;
    // A new counter each round, owned by the flushes too: one that runs late adds to its old
    // counter and cannot distort a later round.
    auto quietThreads = std::make_shared<std::atomic<int>>(0);
    auto flush = [quietThreads](CefThreadId thread) {
      return [quietThreads, thread] {
        if (E().Thread(thread).HasNothingQueued()) ++*quietThreads;
      };
    };
    if (!RunOn(TID_UI, flush(TID_UI), left) || !RunOn(TID_IO, flush(TID_IO), left)) {
      // A flush fails either because the engine stopped, which counts as idle, or because time ran
      // out.
      return !E().IsRunning();
    }
    // The second look catches work that the IO thread posted to the UI thread after the UI flush
    // had already counted itself quiet.
    const bool quiet = *quietThreads == 2 && E().Thread(TID_UI).HasNothingQueued() &&
                       E().Thread(TID_IO).HasNothingQueued();
    // Busy work resets the count: quiet, busy, quiet, quiet takes it through 1, 0, 1, 2.
    quietRounds = quiet ? quietRounds + 1 : 0;
  }
  return true;
}

bool PreloadCookie(const std::string& url, const std::string& name, const std::string& value,
                   bool httpOnly, const std::string& domain, const std::string& path) {
  // Goes straight to the store from the calling thread, without the IO-thread rule of SetCookie
  // and without recording an event. Set works out the host-only flag itself from `domain`.
  return E().Cookies().Set(url, StoredCookie{name, value, domain, path, false, false, httpOnly});
}

std::vector<StoredCookie> Cookies() { return E().Cookies().All(); }

}  // namespace scripted
