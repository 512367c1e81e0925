#include "ProfileDirectory.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace chromium {

namespace {

// The profile holds cookies and whatever else pages store: a directory made
// for it is the user's alone, as mkdtemp makes one. Its missing parents are
// made as any directory is, since they hold nothing but its name. A
// directory already there is the host's, kept as the host made it: the host
// may share it on purpose, and changing the mode of whatever a path leads
// to is not the engine's to do.
bool MakeProfileDirectory(const std::string& cachePath) {
  std::filesystem::path path(cachePath);
  if (!path.has_filename()) path = path.parent_path();  // a trailing slash
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  if (mkdir(path.c_str(), 0700) == 0) return true;
  return errno == EEXIST && std::filesystem::is_directory(path, error);
}

}  // namespace

ProfileDirectory::~ProfileDirectory() { Remove(); }

bool ProfileDirectory::Prepare(const std::string& cachePath) {
  Remove();
  if (!cachePath.empty()) {
    if (!MakeProfileDirectory(cachePath)) return false;
    path_ = cachePath;
    owned_ = false;
    return true;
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
