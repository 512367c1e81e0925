// What the loader tests share: a fresh stub log, and the log lines and
// handles that a directory's files give.
#ifndef WEB_TESTS_LOADER_LOADERFIXTURE_H_
#define WEB_TESTS_LOADER_LOADERFIXTURE_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineDirectory.h"
#include "EngineModules.h"
#include "OutputCapture.h"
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
  // CreateWebInterface as a host calls it; it writes nothing, neither to
  // standard output nor to the debugger output, whether it succeeds or not.
  static bool Create(web::WebInterface** out, const std::string& engineDir) {
    bool created;
    std::string written;
    {
      StdoutCapture standardOutput;
      DebugOutputCapture debuggerOutput;
      created = CreateWebInterface(out, engineDir.c_str());
      written = standardOutput.Text() + debuggerOutput.Text();
    }
    EXPECT_EQ(written, "") << "for " << engineDir;
    return created;
  }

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

  // Every file of the directory, libcef's copy included, is unloaded.
  static void ExpectUnloaded(const EngineDirectory& dir) {
    for (int i = 0; i < kEngineFileCount; ++i) {
      if (dir.Has(i)) {
        EXPECT_FALSE(IsLoaded(dir.File(i))) << dir.File(i);
      }
    }
  }

  StubLog log_;
};

}  // namespace webtest

#endif  // WEB_TESTS_LOADER_LOADERFIXTURE_H_
