#include "TextVisitor.h"

namespace web {

void TextVisitor::Visit(const CefString& text) {
  if (callback_) callback_(text);
}

}  // namespace web
