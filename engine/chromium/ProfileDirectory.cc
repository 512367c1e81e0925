#include "ProfileDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace chromium {

ProfileDirectory::~ProfileDirectory() { Remove(); }

bool ProfileDirectory::Prepare(const std::string& cachePath) {
  Remove();
  if (!cachePath.empty()) {
    std::error_code error;
    std::filesystem::create_directories(cachePath, error);
    path_ = cachePath;
    owned_ = false;
    return !error;
  }
  const char* tmp = std::getenv("TMPDIR");
  std::string base = (tmp && *tmp) ? tmp : "/tmp";
  std::string pattern = base + "/webengine-profile-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkdtemp makes the directory with mode 0700.
  if (!mkdtemp(name.data())) return false;
  path_ = name.data();
  owned_ = true;
  return true;
}

void ProfileDirectory::Remove() {
  if (owned_) {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  path_.clear();
  owned_ = false;
}

}  // namespace chromium
