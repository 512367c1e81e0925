// The browser's profile: the cache path of the settings, or a fresh private
// directory that goes away with the engine.
#ifndef WEB_ENGINE_CHROMIUM_PROFILEDIRECTORY_H_
#define WEB_ENGINE_CHROMIUM_PROFILEDIRECTORY_H_

#include <string>

namespace chromium {

class ProfileDirectory {
 public:
  ProfileDirectory() = default;
  ~ProfileDirectory();
  ProfileDirectory(const ProfileDirectory&) = delete;
  ProfileDirectory& operator=(const ProfileDirectory&) = delete;

  // `cachePath` empty: a new directory readable only by the user, removed by
  // Remove(). Otherwise that path, kept: made readable only by the user when
  // it is not there, used as it is when it is a directory already. False
  // when it cannot be made, or is something other than a directory.
  bool Prepare(const std::string& cachePath);
  // Removes a directory that Prepare made; keeps a given cache path.
  void Remove();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool owned_ = false;
};

}  // namespace chromium

#endif  // WEB_ENGINE_CHROMIUM_PROFILEDIRECTORY_H_
