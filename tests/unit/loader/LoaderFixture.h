// What the loader tests share: a fresh stub log, and the log lines and
// handles that a directory's files give.
#ifndef WEB_TESTS_LOADER_LOADERFIXTURE_H_
#define WEB_TESTS_LOADER_LOADERFIXTURE_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineDirectory.h"
#include "EngineModules.h"
#include "StubLog.h"
#include "web/Web.h"

namespace webtest {

using Lines = std::vector<std::string>;

// What `*out` holds before a call that must leave it alone.
inline web::WebInterface* const kUntouched = reinterpret_cast<web::WebInterface*>(0x5EED);

inline std::string LoadLine(int file) { return std::string("load ") + kEngineFiles[file].stub; }
inline std::string UnloadLine(int file) { return std::string("unload ") + kEngineFiles[file].stub; }

inline Lines Concat(Lines first, const Lines& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The three companions loaded, and unloaded, in the engine's order.
inline const Lines kCompanionsLoaded = {LoadLine(1), LoadLine(2), LoadLine(3)};
inline const Lines kCompanionsUnloaded = {UnloadLine(1), UnloadLine(2), UnloadLine(3)};

class LoaderTest : public ::testing::Test {
 protected:
  // The handles of a directory's four files, in the engine's order; all
  // must be loaded.
  static std::vector<HMODULE> Handles(const EngineDirectory& dir) {
    std::vector<HMODULE> handles;
    for (int i = 0; i < kEngineFileCount; ++i) {
      handles.push_back(dir.Handle(i));
      EXPECT_NE(handles.back(), nullptr) << dir.File(i) << " is not loaded";
    }
    return handles;
  }

  static void ExpectCompanionsUnloaded(const EngineDirectory& dir) {
    for (int i = 1; i < kEngineFileCount; ++i) {
      if (dir.Has(i)) {
        EXPECT_FALSE(IsLoaded(dir.File(i))) << dir.File(i);
      }
    }
    // A copied libcef is a module of its own; a linked one is also the
    // process's load-time import and stays.
    if (kCopiedEngineFiles && dir.Has(0)) {
      EXPECT_FALSE(IsLoaded(dir.File(0))) << dir.File(0);
    }
  }

  StubLog log_;
};

}  // namespace webtest

#endif  // WEB_TESTS_LOADER_LOADERFIXTURE_H_
