// The control side of the scripted engine: tests describe pages, steer what
// the engine accepts, trigger page events and read back what reached it.
// Every function may be called from any thread.
#ifndef SCRIPTED_SCRIPTEDENGINE_H_
#define SCRIPTED_SCRIPTEDENGINE_H_

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "include/cef_cookie.h"

#define SCRIPTED_API CEF_EXPORT

namespace scripted {

using namespace std::chrono_literals;

struct FrameScript {
  std::string url;
  std::string text;  // what GetText delivers, UTF-8
  int status = 200;  // the HTTP status of its load end
};

// A page: what a browser does when it loads the page's url.
struct PageScript {
  // frames[0] is the main frame (its url is the page's own); the others are
  // sub-frames. Empty: one main frame with empty text and status 200.
  std::vector<FrameScript> frames;
  bool neverEnds = false;  // no load end comes for any frame
  int paints = 1;          // view paints after the load starts
  uint32_t paintColor = 0xFF336699;  // BGRA pixel value of those paints
  std::vector<std::string> consoleMessages;  // written after the load ends
  std::vector<std::string> popups;           // requested on the IO thread after the load ends
  std::vector<CefRenderHandler::CursorType> cursors;           // cursor changes after the load ends
};

// Registers the page for `url`; a url without a page loads as an empty one.
SCRIPTED_API void SetPage(const std::string& url, PageScript page);

// --- Initialisation --------------------------------------------------------

struct InitializeCall {
  CefSettings settings;
  const CefApp* app;  // for identity only: the engine holds it while it runs
  cef_module_instance_t instance;
  void* sandboxInfo;
  bool result;
};

SCRIPTED_API void SetInitializeResult(bool accept);
SCRIPTED_API std::vector<InitializeCall> InitializeCalls();
SCRIPTED_API int ShutdownCalls();
SCRIPTED_API bool IsRunning();
// Whether, when the engine last began to shut down, anyone but the engine
// still held the application object it was initialised with.
SCRIPTED_API bool AppHeldElsewhereAtShutdown();
// The browser-process handler the engine obtained from the application,
// if it asked for one.
SCRIPTED_API CefRefPtr<CefBrowserProcessHandler> BrowserProcessHandler();

// --- Browsers ----------------------------------------------------------------

struct CreateBrowserCall {
  CefWindowInfo windowInfo;
  CefBrowserSettings settings;
  std::string url;
  const CefClient* client;  // for identity only
  bool hadRequestContext;
  bool accepted;
  int browserId;  // 0 when refused
};

SCRIPTED_API void SetCreateBrowserResult(bool accept);
// While held, accepted browsers are not created; ReleaseHeldBrowsers
// creates them (asynchronously, on the UI thread).
SCRIPTED_API void HoldBrowserCreation(bool hold);
SCRIPTED_API void ReleaseHeldBrowsers();
SCRIPTED_API std::vector<CreateBrowserCall> CreateBrowserCalls();
// Browsers created and not yet closed, in creation order.
SCRIPTED_API std::vector<int> LiveBrowsers();
SCRIPTED_API CefRefPtr<CefBrowser> GetBrowser(int browserId);
// The view rectangle the client answered when the browser was created.
SCRIPTED_API CefRect ViewRectAtCreation(int browserId);

// Page events, run on the thread the engine uses for them. Each returns
// once the event is queued.
SCRIPTED_API void Paint(int browserId, CefRenderHandler::PaintElementType type, int width, int height,
                        uint32_t bgra);
SCRIPTED_API void ChangeCursor(int browserId, CefRenderHandler::CursorType type);
SCRIPTED_API void RequestPopup(int browserId, const std::string& url);
SCRIPTED_API void WriteConsole(int browserId, const std::string& message);
// An address change of frame `frameIndex` of the current page (0: main).
SCRIPTED_API void ChangeAddress(int browserId, int frameIndex, const std::string& url);
// A load end of frame `frameIndex` of the current page.
SCRIPTED_API void EndLoad(int browserId, int frameIndex, int status);

// The handle a cursor type is reported with.
SCRIPTED_API CefCursorHandle CursorHandle(CefRenderHandler::CursorType type);

// --- What reached the engine ------------------------------------------------

enum class EventKind {
  LoadURL, GetText, FocusEvent, KeyEvent, MouseClick, MouseMove, MouseWheel,
  CloseBrowser, DoClose, BeforeClose, PopupCreated, CookieSet, CookieRefused,
};

struct Event {
  EventKind kind;
  int browserId = 0;
  std::thread::id thread;
  std::string url;         // LoadURL, CookieSet/Refused
  int frameIndex = 0;      // GetText
  CefKeyEvent key;
  CefMouseEvent mouse;
  CefBrowserHost::MouseButtonType button = MBT_LEFT;
  bool flag = false;       // mouse-up, mouse-leave, focus, force-close
  int clickCount = 0;
  int deltaX = 0, deltaY = 0;
  CefCookie cookie;        // CookieSet/Refused: the record as the manager was given it
};

SCRIPTED_API std::vector<Event> Events();
SCRIPTED_API std::vector<Event> EventsOf(EventKind kind);
SCRIPTED_API void ClearEvents();

// --- Threads -----------------------------------------------------------------

SCRIPTED_API std::thread::id UiThread();
SCRIPTED_API std::thread::id IoThread();
// Runs `task` on the engine thread and returns when it has run; false when
// that thread does not run or the task did not finish within `timeout`.
SCRIPTED_API bool RunOn(CefThreadId thread, std::function<void()> task,
                        std::chrono::milliseconds timeout = 10s);
// Waits until both engine threads have nothing left to do.
SCRIPTED_API bool WaitUntilIdle(std::chrono::milliseconds timeout = 10s);

// --- Cookies -----------------------------------------------------------------

struct StoredCookie {
  std::string name, value, domain, path;
  bool hostOnly, secure, httpOnly;
};

// Stores a cookie as a response from `url` would, HTTP-only ones included.
// False when the store refuses it.
SCRIPTED_API bool PreloadCookie(const std::string& url, const std::string& name,
                                const std::string& value, bool httpOnly = false,
                                const std::string& domain = "", const std::string& path = "/");
SCRIPTED_API std::vector<StoredCookie> Cookies();

}  // namespace scripted

#endif  // SCRIPTED_SCRIPTEDENGINE_H_
