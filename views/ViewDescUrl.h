#ifndef WEB_VIEWS_VIEWDESCURL_H_
#define WEB_VIEWS_VIEWDESCURL_H_

#include <cstring>
#include <string>

#include "web/ViewDesc.h"

namespace web {

// The url text of a description, read up to its NUL and never past the end
// of the field.
inline std::string ViewDescUrl(const ViewDesc& desc) {
  const void* nul = std::memchr(desc.url, 0, sizeof desc.url);
  size_t length = nul ? static_cast<const char*>(nul) - desc.url : sizeof desc.url;
  return std::string(desc.url, length);
}

}  // namespace web

#endif  // WEB_VIEWS_VIEWDESCURL_H_
