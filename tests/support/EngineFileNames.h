// The files of an engine directory as this target names them, in the order
// in which the library must load them.
#ifndef WEB_TESTS_ENGINEFILENAMES_H_
#define WEB_TESTS_ENGINEFILENAMES_H_

#include <string>

namespace webtest {

struct EngineFile {
  const char* name;
  const char* stub;  // the name the companion stub logs; null for libcef
};

#if defined(_WIN32)
inline constexpr EngineFile kEngineFiles[] = {
    {"libcef.dll", nullptr}, {"ffmpegsumo.dll", "ffmpegsumo"}, {"libGLESv2.dll", "GLESv2"},
    {"libEGL.dll", "EGL"}};
#else
inline constexpr EngineFile kEngineFiles[] = {
    {"libcef.so", nullptr}, {"libffmpegsumo.so", "ffmpegsumo"}, {"libGLESv2.so", "GLESv2"},
    {"libEGL.so", "EGL"}};
#endif
inline constexpr int kEngineFileCount = 4;

// The path of engine file `index` in the scripted engine directory.
inline std::string ScriptedEngineFile(int index) {
  return std::string(WEB_SCRIPTED_ENGINE_DIR) + "/" + kEngineFiles[index].name;
}

}  // namespace webtest

#endif  // WEB_TESTS_ENGINEFILENAMES_H_
