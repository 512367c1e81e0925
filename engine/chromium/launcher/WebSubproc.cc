// The engine's sub-process launcher: becomes the headless browser shell,
// at the path it was built with or else found on PATH, with the arguments
// and descriptors it was given (the protocol on fds 3 and 4).
#include <unistd.h>

#include <cstdio>
#include <vector>

#ifndef WEB_HEADLESS_SHELL
#define WEB_HEADLESS_SHELL "/usr/lib/chromium/chromium-headless-shell"
#endif

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  args.push_back(nullptr);
  char builtIn[] = WEB_HEADLESS_SHELL;
  args[0] = builtIn;
  execv(builtIn, args.data());
  char name[] = "chromium-headless-shell";
  args[0] = name;
  execvp(name, args.data());
  std::perror("WebSubproc: cannot start chromium-headless-shell");
  return 127;
}
