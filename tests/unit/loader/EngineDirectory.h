// Engine directories of the tests' own, in the temporary directory, made
// from the files of the scripted engine directory with any one file left
// out. On POSIX its files are symbolic links, so the process keeps a single
// copy of each library (the scripted libcef is also the tests' load-time
// import); on Windows they are copies, which the loader treats as modules
// of their own.
#ifndef WEB_TESTS_LOADER_ENGINEDIRECTORY_H_
#define WEB_TESTS_LOADER_ENGINEDIRECTORY_H_

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "EngineFileNames.h"
#include "LoadedModules.h"
#include "TempPath.h"

namespace webtest {

#if defined(_WIN32)
inline constexpr bool kCopiedEngineFiles = true;
#else
inline constexpr bool kCopiedEngineFiles = false;
#endif

class EngineDirectory {
 public:
  // A directory named after `name` with every engine file but `missing`.
  explicit EngineDirectory(const std::string& name, std::optional<int> missing = std::nullopt)
      : path_(ProcessTempPath("engine-" + name)) {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
    std::filesystem::create_directories(path_, error);
    for (int i = 0; i < kEngineFileCount; ++i) {
      if (missing == i) continue;
      const std::filesystem::path source =
          std::filesystem::path(WEB_SCRIPTED_ENGINE_DIR) / kEngineFiles[i].name;
      const std::filesystem::path target = path_ / kEngineFiles[i].name;
      if (kCopiedEngineFiles) {
        std::filesystem::copy_file(source, target, error);
      } else {
        std::filesystem::create_symlink(std::filesystem::absolute(source), target, error);
      }
    }
  }
  // Files still loaded (a test that failed half-way) may stay behind on
  // Windows; nothing else depends on their removal.
  ~EngineDirectory() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  EngineDirectory(const EngineDirectory&) = delete;
  EngineDirectory& operator=(const EngineDirectory&) = delete;

  // The directory as the host names it, without a trailing separator.
  std::string Text() const { return path_.string(); }
  // The path the library forms for file `index`.
  std::string File(int index) const { return Text() + "/" + kEngineFiles[index].name; }
  bool Has(int index) const { return std::filesystem::exists(path_ / kEngineFiles[index].name); }
  HMODULE Handle(int index) const { return LoadedHandle(File(index)); }

 private:
  std::filesystem::path path_;
};

}  // namespace webtest

#endif  // WEB_TESTS_LOADER_ENGINEDIRECTORY_H_
