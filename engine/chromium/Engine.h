// The engine as a whole: the browser process, the protocol connection, the
// UI and IO threads, and the browsers. One per process.
//
// Start-up (CefInitialize, host thread):
//  1. prepare the profile directory and a socket pair;
//  2. start the launcher with one end as fds 3 and 4;
//  3. start the UI and IO threads and the pipe's reader;
//  4. on the UI thread ask the browser for its version, refuse downloads,
//     make sure that it can intercept requests on its own session (popups
//     are refused that way), then turn on the automatic attachment (paused)
//     of every new target;
//  5. wait, bounded, for the answers to all of these but the refusal of
//     downloads: true; otherwise undo 1-3: false.
// Shut-down (CefShutdown, host thread):
//  1. on the UI thread close every browser (OnBeforeClose) and ask the
//     browser to close itself;
//  2. wait, bounded, for the process to exit, then kill its group;
//  3. close the connection, waking a reader that waits for the UI thread to
//     catch up, and join the reader, then the IO and UI threads;
//  4. remove a profile directory of our own.
// When the connection breaks on its own, the UI thread marks the engine
// disconnected: later calls do nothing and CefShutdown still runs 1-4.
#ifndef WEB_ENGINE_CHROMIUM_ENGINE_H_
#define WEB_ENGINE_CHROMIUM_ENGINE_H_

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "BrowserProcess.h"
#include "CookieCommands.h"
#include "DevToolsClient.h"
#include "DevToolsPipe.h"
#include "PngFrame.h"
#include "ProfileDirectory.h"
#include "TargetRegistry.h"
#include "TaskThread.h"
#include "include/cef_client.h"
#include "include/internal/cef_types_wrappers.h"

namespace chromium {

class Engine {
 public:
  // Never destroyed: engine threads may still run while the process exits.
  static Engine& Instance();

  bool Initialize(const CefSettings& settings);
  void Shutdown();

  // Any thread. False when `thread` does not run.
  bool Post(cef_thread_id_t thread, std::function<void()> task);
  bool IsRunning() const { return state_.load() == State::Running; }
  bool CurrentlyOn(cef_thread_id_t thread) const;
  bool windowlessEnabled() const { return windowless_; }
  // UI thread, while a screencast frame of `session` is handled: whether a
  // later frame of that page waits behind it.
  bool NewerFrameWaits(const std::string& session) const { return pipe_.NewerFrameHeld(session); }

  // UI thread only.
  DevToolsClient& client() { return client_; }
  TargetRegistry& targets() { return targets_; }
  CookieCommands& cookies() { return cookies_; }
  // Where every browser's frames are decoded: one for all, since they are
  // all decoded here, one at a time.
  FrameBuffers& frameBuffers() { return frameBuffers_; }

 private:
  enum class State { Stopped, Starting, Running, Disconnected };

  Engine()
      : client_(pipe_),
        targets_(client_),
        cookies_(client_, [this](CookieCommands::SessionHandler onSession) {
          targets_.OpenOwnPage(std::move(onSession));
        }) {}

  bool Launch(const CefSettings& settings, int& protocolFd);
  bool AwaitBrowser();
  void StartThreads(int protocolFd);
  void StopEverything();
  void CloseBrowsersOnUi();
  void OnDisconnected();

  // Serialises CefInitialize and CefShutdown.
  std::mutex lifecycleMutex_;
  std::atomic<State> state_{State::Stopped};
  bool windowless_ = false;  // set before the threads start

  // Owned by the host thread between Initialize and Shutdown.
  ProfileDirectory profile_;
  BrowserProcess process_;
  DevToolsPipe pipe_;
  std::unique_ptr<TaskThread> ui_;
  std::unique_ptr<TaskThread> io_;
  std::mutex threadsMutex_;  // guards ui_ and io_ against posts while they change

  // UI thread only.
  DevToolsClient client_;
  TargetRegistry targets_;
  CookieCommands cookies_;
  FrameBuffers frameBuffers_;
};

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_ENGINE_H_
