#include "Url.h"

#include <algorithm>
#include <cctype>

namespace chromium {

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string HostOf(const std::string& authority) {
  std::string hostPort = authority.substr(authority.rfind('@') == std::string::npos ? 0 : authority.rfind('@') + 1);
  if (!hostPort.empty() && hostPort[0] == '[') {
    size_t close = hostPort.find(']');
    return close == std::string::npos ? std::string() : hostPort.substr(1, close - 1);
  }
  return hostPort.substr(0, hostPort.find(':'));
}

}  // namespace

bool ParseHttpUrl(const std::string& text, Url& out) {
  size_t colon = text.find("://");
  if (colon == std::string::npos) return false;
  std::string scheme = Lower(text.substr(0, colon));
  if (scheme != "http" && scheme != "https") return false;
  size_t authorityStart = colon + 3;
  size_t authorityEnd = text.find_first_of("/?#", authorityStart);
  if (authorityEnd == std::string::npos) authorityEnd = text.size();
  out.host = Lower(HostOf(text.substr(authorityStart, authorityEnd - authorityStart)));
  if (out.host.empty()) return false;
  size_t pathEnd = text.find_first_of("?#", authorityEnd);
  if (pathEnd == std::string::npos) pathEnd = text.size();
  out.path = text.substr(authorityEnd, pathEnd - authorityEnd);
  if (out.path.empty() || out.path[0] != '/') out.path.assign(1, '/');
  return true;
}

}  // namespace chromium
