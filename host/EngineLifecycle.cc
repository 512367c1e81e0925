// Starting and stopping the engine.
#include <string>

#include "include/cef_app.h"
#include "platform/Win32Api.h"
#include "EngineFiles.h"
#include "EngineModules.h"
#include "Logger.h"
#include "View.h"
#include "WebInterfaceImpl.h"

namespace web {

namespace {

constexpr double kClosingWaitSeconds = 5.0;

void FillSettings(const char* engineDir, CefSettings& settings) {
  const std::string subprocess = std::string(engineDir) + "/" + kSubprocessFile;
  settings.no_sandbox = 1;
  CefString(&settings.browser_subprocess_path).FromASCII(subprocess.c_str());
  settings.multi_threaded_message_loop = 1;
  settings.windowless_rendering_enabled = 1;
  settings.command_line_args_disabled = 1;
  CefString(&settings.log_file).FromASCII("webengine.txt");
  settings.log_severity = LOGSEVERITY_DISABLE;
}

bool AllClosed(const std::vector<std::shared_ptr<View>>& views) {
  bool all = true;
  // Every state is read at every poll.
  for (const std::shared_ptr<View>& view : views) all = view->IsClosed() && all;
  return all;
}

}  // namespace

bool WebInterfaceImpl::Startup(const char* engineDir) {
  app = new App();
  cookieVisitor = new CookieVisitor();
  CefSettings settings;
  FillSettings(engineDir, settings);
  const bool started = CefInitialize(CefMainArgs(nullptr), settings, app.get(), nullptr);
  if (started) Logger::Instance().Log(Info, "Web Engine Startup");
  return started;
}

void WebInterfaceImpl::WaitForClosingViews() const {
  LARGE_INTEGER frequency, start, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  // A busy wait: the engine's UI thread finishes the closes meanwhile.
  for (;;) {
    QueryPerformanceCounter(&now);
    const double elapsed = static_cast<double>(now.QuadPart - start.QuadPart) /
                           static_cast<double>(frequency.QuadPart);
    if (elapsed > kClosingWaitSeconds) return;
    if (closingViews.empty()) return;
    if (AllClosed(closingViews)) return;
  }
}

void WebInterfaceImpl::CloseOpenViews() {
  // Over a copy, dropped on return: a listener call that a close waits for
  // may close a view itself, which takes that view off the open list
  // meanwhile.
  const std::vector<std::shared_ptr<View>> views = openViews;
  for (const std::shared_ptr<View>& view : views) view->Close();
}

void WebInterfaceImpl::Shutdown() {
  CloseOpenViews();
  WaitForClosingViews();
  openViews.clear();
  app = nullptr;
  CefShutdown();
  FreeEngineLibraries();
  Logger::Instance().Log(Info, "Web Engine Shutdown");
}

}  // namespace web
