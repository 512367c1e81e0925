#include "Engine.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cassert>
#include <condition_variable>

#include "BrowserSwitches.h"
#include "EngineLog.h"

namespace chromium {

namespace {

constexpr auto kStartTimeout = std::chrono::seconds(30);
constexpr auto kCloseTimeout = std::chrono::seconds(5);
constexpr auto kExitGrace = std::chrono::milliseconds(3000);
constexpr int kFirstFreeFd = 10;

// One answer that a host-thread call waits for, bounded.
class Verdict {
 public:
  void Give(bool ok) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (given_) return;
    given_ = true;
    ok_ = ok;
    ready_.notify_all();
  }
  // False when no answer came within `timeout`.
  bool Await(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    return ready_.wait_for(lock, timeout, [this] { return given_; }) && ok_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  bool given_ = false;
  bool ok_ = false;
};

std::string Text(const cef_string_t& text) {
  return CefString(const_cast<cef_string_t*>(&text)).ToString();
}

// Keeps the descriptor clear of 0-4, which the browser's side reassigns.
int MoveAbove(int fd) {
  int moved = fcntl(fd, F_DUPFD_CLOEXEC, kFirstFreeFd);
  close(fd);
  return moved;
}

}  // namespace

Engine& Engine::Instance() {
  static Engine* engine = new Engine();
  return *engine;
}

bool Engine::CurrentlyOn(cef_thread_id_t thread) const { return CurrentEngineThread() == thread; }

bool Engine::Post(cef_thread_id_t thread, std::function<void()> task) {
  std::lock_guard<std::mutex> lock(threadsMutex_);
  TaskThread* target = thread == TID_UI ? ui_.get() : thread == TID_IO ? io_.get() : nullptr;
  return target && target->Post(std::move(task));
}

bool Engine::Initialize(const CefSettings& settings) {
  std::lock_guard<std::mutex> lock(lifecycleMutex_);
  if (state_.load() != State::Stopped) return false;
  int protocolFd = -1;
  if (!Launch(settings, protocolFd)) {
    profile_.Remove();
    return false;
  }
  windowless_ = settings.windowless_rendering_enabled != 0;
  state_ = State::Starting;
  StartThreads(protocolFd);
  if (!AwaitBrowser()) {
    StopEverything();
    return false;
  }
  // The connection may have broken while we waited.
  State starting = State::Starting;
  if (state_.compare_exchange_strong(starting, State::Running)) return true;
  StopEverything();
  return false;
}

bool Engine::Launch(const CefSettings& settings, int& protocolFd) {
  std::string program = Text(settings.browser_subprocess_path);
  if (program.empty() || access(program.c_str(), X_OK) != 0) return false;
  if (!profile_.Prepare(Text(settings.cache_path))) return false;

  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
  int ours = MoveAbove(ends[0]);
  int theirs = MoveAbove(ends[1]);
  if (ours < 0 || theirs < 0) {
    if (ours >= 0) close(ours);
    if (theirs >= 0) close(theirs);
    return false;
  }

  LaunchOptions options;
  options.profileDir = profile_.path();
  options.noSandbox = settings.no_sandbox != 0;
  options.logging = settings.log_severity != LOGSEVERITY_DISABLE;
  std::string logFile;
  if (options.logging) {
    logFile = Text(settings.log_file);
    if (logFile.empty()) logFile = "debug.log";
  }
  EngineLog::Instance().Configure(logFile, settings.log_severity);
  bool started = process_.Start(program, BrowserSwitches(options), theirs, logFile);
  close(theirs);
  if (!started) {
    close(ours);
    return false;
  }
  protocolFd = ours;
  return true;
}

void Engine::StartThreads(int protocolFd) {
  {
    std::lock_guard<std::mutex> lock(threadsMutex_);
    ui_ = std::make_unique<TaskThread>(TID_UI);
    io_ = std::make_unique<TaskThread>(TID_IO);
  }
  // Every message is handled on the UI thread, in arrival order. Its
  // receipt goes with the task, run or dropped: the reader reads on only as
  // the UI thread catches up.
  pipe_.Open(
      protocolFd, process_.OpenExitFd(),
      [this](Json message, MessageWindow::Receipt receipt) {
        Post(TID_UI, [this, message = std::move(message), receipt = std::move(receipt)] {
          client_.Dispatch(message);
        });
      },
      [this] { Post(TID_UI, [this] { OnDisconnected(); }); });
}

bool Engine::AwaitBrowser() {
  auto verdict = std::make_shared<Verdict>();
  bool posted = Post(TID_UI, [this, verdict] {
    targets_.Listen();
    client_.Send("Browser.getVersion", Json::object(), {}, [this, verdict](bool ok, const Json&) {
      if (!ok) return verdict->Give(false);
      // Nothing a page offers for download is written anywhere.
      client_.Send("Browser.setDownloadBehavior", {{"behavior", "deny"}});
      // A browser that could not keep popups from loading is not used.
      targets_.CheckPopupBlocking([this, verdict](bool ok) {
        if (!ok) return verdict->Give(false);
        // Every new page starts paused, so that nothing of it runs before we
        // have decided whether it may.
        Json autoAttach = {{"autoAttach", true}, {"waitForDebuggerOnStart", true}, {"flatten", true}};
        client_.Send("Target.setAutoAttach", autoAttach, {},
                     [verdict](bool ok, const Json&) { verdict->Give(ok); });
      });
    });
  });
  return posted && verdict->Await(kStartTimeout);
}

void Engine::CloseBrowsersOnUi() {
  assert(CurrentlyOn(TID_UI));
  targets_.CloseAll();
  client_.Send("Browser.close", Json::object());
  frameBuffers_ = FrameBuffers{};
}

void Engine::OnDisconnected() {
  assert(CurrentlyOn(TID_UI));
  State state = state_.load();
  if (state == State::Running || state == State::Starting) state_ = State::Disconnected;
  client_.FailPending();
  targets_.OnDisconnected();
}

void Engine::Shutdown() {
  std::lock_guard<std::mutex> lock(lifecycleMutex_);
  if (state_.load() == State::Stopped) return;
  StopEverything();
}

void Engine::StopEverything() {
  assert(CurrentEngineThread() < 0);  // an engine thread would wait for itself
  state_ = State::Disconnected;
  auto closed = std::make_shared<Verdict>();
  if (Post(TID_UI, [this, closed] {
        CloseBrowsersOnUi();
        closed->Give(true);
      })) {
    closed->Await(kCloseTimeout);
  }
  process_.Terminate(kExitGrace);
  pipe_.Close();
  std::unique_ptr<TaskThread> ui, io;
  {
    std::lock_guard<std::mutex> lock(threadsMutex_);
    ui = std::move(ui_);
    io = std::move(io_);
  }
  // Tasks already queued still run, within a bound on each thread; what
  // they post now goes nowhere.
  if (io) io->Stop();
  if (ui) ui->Stop();
  targets_.Clear();
  cookies_.Clear();
  profile_.Remove();
  state_ = State::Stopped;
}

}  // namespace chromium
