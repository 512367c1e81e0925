#ifndef WEB_VIEWS_TEXTVISITOR_H_
#define WEB_VIEWS_TEXTVISITOR_H_

#include <functional>

#include "include/cef_string_visitor.h"

namespace web {

// Receives the text of a frame that a handler asked for. The engine may
// hold it past its handler's end, so it refers to the view, never to the
// handler.
class TextVisitor : public CefStringVisitor {
 public:
  typedef std::function<void(const CefString& text)> Callback;

  TextVisitor() {}

  // Set once, before the visitor reaches the engine.
  void SetCallback(Callback callback) { callback_ = std::move(callback); }

  // CefStringVisitor: the engine thread that delivers the text.
  void Visit(const CefString& text) override;

 private:
  Callback callback_;

  IMPLEMENT_REFCOUNTING(TextVisitor);
};

}  // namespace web

#endif  // WEB_VIEWS_TEXTVISITOR_H_
