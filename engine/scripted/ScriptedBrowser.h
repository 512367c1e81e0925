#ifndef SCRIPTED_SCRIPTEDBROWSER_H_
#define SCRIPTED_SCRIPTEDBROWSER_H_

#include <mutex>
#include <string>
#include <vector>

#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "include/scripted/ScriptedEngine.h"

namespace scripted {

class ScriptedFrame;

// A browser and its host. Any thread may call it; everything it does for
// the page runs on the engine's UI thread (popups on its IO thread).
class ScriptedBrowser : public CefBrowser, public CefBrowserHost {
 public:
  ScriptedBrowser(int id, CefRefPtr<CefClient> client, std::string url);

  // CefBrowser
  CefRefPtr<CefBrowserHost> GetHost() override { return this; }
  CefRefPtr<CefFrame> GetMainFrame() override;
  int GetIdentifier() override { return id_; }
  bool IsSame(CefRefPtr<CefBrowser> that) override { return that.get() == this; }

  // CefBrowserHost
  CefRefPtr<CefBrowser> GetBrowser() override { return this; }
  void CloseBrowser(bool force_close) override;
  void WasResized() override {}
  void SendKeyEvent(const CefKeyEvent& event) override;
  void SendMouseClickEvent(const CefMouseEvent& event, MouseButtonType type, bool mouseUp,
                           int clickCount) override;
  void SendMouseMoveEvent(const CefMouseEvent& event, bool mouseLeave) override;
  void SendMouseWheelEvent(const CefMouseEvent& event, int deltaX, int deltaY) override;
  void SendFocusEvent(bool setFocus) override;

  // Engine UI thread.
  void Create();
  void Load(const std::string& url);
  void Paint(CefRenderHandler::PaintElementType type, int width, int height, uint32_t bgra);
  void ChangeCursor(CefRenderHandler::CursorType type);
  void WriteConsole(const std::string& message);
  void ChangeAddress(int frameIndex, const std::string& url);
  void EndLoad(int frameIndex, int status);
  void Close();
  // Engine IO thread.
  void RequestPopup(const std::string& url);

  // Any thread.
  CefRefPtr<ScriptedFrame> Frame(int index);
  CefRect ViewRectAtCreation();
  const std::string& InitialUrl() const { return initialUrl_; }

 private:
  Event MakeEvent(EventKind kind) const;
  CefRefPtr<CefClient> Client();
  bool IsClosed();
  CefRect CurrentViewRect();
  void EndLoads(const PageScript& page);
  void RunPageScript(const PageScript& page);

  const int id_;
  const std::string initialUrl_;

  std::mutex mutex_;  // guards the fields below
  CefRefPtr<CefClient> client_;
  std::vector<CefRefPtr<ScriptedFrame>> frames_;
  CefRect viewRect_;
  bool closed_ = false;

  IMPLEMENT_REFCOUNTING(ScriptedBrowser);
};

// A frame of the browser's current page.
class ScriptedFrame : public CefFrame {
 public:
  ScriptedFrame(int browserId, int index, const FrameScript& script);

  void GetText(CefRefPtr<CefStringVisitor> visitor) override;
  void LoadURL(const CefString& url) override;
  bool IsMain() override { return index_ == 0; }
  int64_t GetIdentifier() override { return identifier_; }
  CefString GetURL() override { return CefString(script_.url); }
  CefRefPtr<CefBrowser> GetBrowser() override;

  int Index() const { return index_; }
  const FrameScript& Script() const { return script_; }

 private:
  const int browserId_;
  const int index_;
  const int64_t identifier_;
  const FrameScript script_;

  IMPLEMENT_REFCOUNTING(ScriptedFrame);
};

}  // namespace scripted

#endif  // SCRIPTED_SCRIPTEDBROWSER_H_
