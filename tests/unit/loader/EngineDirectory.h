// Engine directories of the tests' own, in the temporary directory, made
// from the files of the scripted engine directory with any one file left
// out. The files are copies, which the platform's loader treats as modules
// of their own: whether the library loaded or freed one is seen in the
// process, even for libcef, whose original the tests import at load time
// (a link to that original would look loaded all along).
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
      std::filesystem::copy_file(source, path_ / kEngineFiles[i].name, error);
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
