// The engine's file names: the one table of the system that differs by
// target.
#ifndef WEB_HOST_ENGINEFILES_H_
#define WEB_HOST_ENGINEFILES_H_

namespace web {

#if defined(_WIN32)
inline constexpr const char* kEngineLibraryFiles[] = {
    "/libcef.dll", "/ffmpegsumo.dll", "/libGLESv2.dll", "/libEGL.dll"};
inline constexpr char kSubprocessFile[] = "WebSubproc.exe";
#else
inline constexpr const char* kEngineLibraryFiles[] = {
    "/libcef.so", "/libffmpegsumo.so", "/libGLESv2.so", "/libEGL.so"};
inline constexpr char kSubprocessFile[] = "WebSubproc";
#endif

}  // namespace web

#endif  // WEB_HOST_ENGINEFILES_H_
