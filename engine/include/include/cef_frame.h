#ifndef CEF_INCLUDE_CEF_FRAME_H_
#define CEF_INCLUDE_CEF_FRAME_H_

#include "include/cef_base.h"
#include "include/cef_string_visitor.h"

class CefBrowser;

// A frame of a browser's page. Any thread may call it.
class CefFrame : public virtual CefBase {
 public:
  // Hands the frame's plain text to `visitor`, later, on an engine thread.
  virtual void GetText(CefRefPtr<CefStringVisitor> visitor) = 0;
  virtual void LoadURL(const CefString& url) = 0;
  virtual bool IsMain() = 0;
  virtual int64_t GetIdentifier() = 0;
  virtual CefString GetURL() = 0;
  virtual CefRefPtr<CefBrowser> GetBrowser() = 0;
};

#endif  // CEF_INCLUDE_CEF_FRAME_H_
