#include "EngineModules.h"

#include <string>

#include "EngineFiles.h"

namespace web {

std::vector<HMODULE> EngineModules;

bool LoadEngineLibraries(const char* engineDir) {
  const std::string directory(engineDir);
  for (const char* file : kEngineLibraryFiles) {
    HMODULE module = LoadLibraryA((directory + file).c_str());
    if (!module) return false;
    EngineModules.push_back(module);
  }
  return true;
}

void FreeEngineLibraries() {
  for (HMODULE module : EngineModules) FreeLibrary(module);
  EngineModules.clear();
}

}  // namespace web
