// The library's interface as a host declares it for itself, from the binary
// contract alone: the operations of WebInterface in their slot order, and
// the export's type. The records and the interfaces the host implements
// come from the library's public headers, as any host's do.
#ifndef WEB_TESTS_ABI_HOSTINTERFACE_H_
#define WEB_TESTS_ABI_HOSTINTERFACE_H_

#include <functional>

#include "web/Input.h"
#include "web/LogSink.h"
#include "web/ViewDesc.h"
#include "web/ViewListener.h"

namespace host {

class WebInterface {
 public:
  virtual ~WebInterface() {}                                                   // slot 0
  virtual void SetLogSink(web::LogSink* sink) = 0;                             // 1
  virtual bool Startup(const char* engineDir) = 0;                             // 2
  virtual void Shutdown() = 0;                                                 // 3
  virtual void PurgeClosedViews() = 0;                                         // 4
  virtual int CreateView(const web::ViewDesc* desc, web::ViewListener* listener) = 0;  // 5
  virtual void CloseView(int id) = 0;                                          // 6
  virtual bool GetViewInfo(int id, web::ViewDesc* out) = 0;                    // 7
  virtual void Navigate(int id, const char* url) = 0;                          // 8
  virtual void SendMouseEvent(int id, const web::MouseInput* input) = 0;       // 9
  virtual void SendKeyEvent(int id, const web::KeyInput* input) = 0;           // 10
  virtual void GetCookies(const char* url, const char** names, int count,
                          std::function<void(const char*, const char*)> callback,
                          bool includeHttpOnly) = 0;                           // 11
  virtual void SetCookie(const char* url, const char* name, const char* value,
                         const char* path) = 0;                                // 12
};

#if defined(_WIN32)
typedef bool(__cdecl* CreateWebInterfaceFn)(WebInterface** out, const char* engineDir);
#else
typedef bool (*CreateWebInterfaceFn)(WebInterface** out, const char* engineDir);
#endif

}  // namespace host

#endif  // WEB_TESTS_ABI_HOSTINTERFACE_H_
