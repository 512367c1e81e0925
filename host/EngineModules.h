#ifndef WEB_HOST_ENGINEMODULES_H_
#define WEB_HOST_ENGINEMODULES_H_

#include <vector>

#include "platform/Win32Api.h"

namespace web {

// The handles of the engine libraries loaded so far, in loading order; one
// entry per reference to free. Process-wide and unguarded: CreateWebInterface
// and Shutdown must not overlap.
extern std::vector<HMODULE> EngineModules;

// Loads the engine libraries from `engineDir` (plain concatenation with each
// file name) and appends their handles; stops at the first failure, leaving
// what it appended for the caller to free. True when all loaded.
bool LoadEngineLibraries(const char* engineDir);

// Frees every handle in EngineModules, first loaded first, and empties it.
void FreeEngineLibraries();

}  // namespace web

#endif  // WEB_HOST_ENGINEMODULES_H_
