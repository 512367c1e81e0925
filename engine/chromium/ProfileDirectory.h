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
  // Remove(). Otherwise that path, kept. False when it cannot be made.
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
