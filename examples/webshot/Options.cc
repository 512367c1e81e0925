/*
 * Turns webshot's arguments into an Options in one pass: defaults first, then each argument over
 * them, so the last of a repeated option wins. The URL's length is checked after the pass, which
 * covers the default too.
 */
#include "Options.h"

#include <cstdio>
#include <cstring>

namespace {

void Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s [URL] [--size WxH] [--out FILE] [--library libWeb.so] [--engine DIR]\n"
               "  URL defaults to the page that ships with webshot\n",
               program);
}

// Both sides must lie in 1 to 8192: 640x480 passes, 0x480 and 9000x600 do not. The outputs may
// already be overwritten when this returns false.
bool ParseSize(const char* text, int& width, int& height) {
  return std::sscanf(text, "%dx%d", &width, &height) == 2 && width > 0 && height > 0 && width <= 8192 &&
         height <= 8192;
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options& options) {
  options.url = "file://" WEBSHOT_DEFAULT_PAGE;
  options.library = WEBSHOT_LIBRARY;
  options.engineDir = WEBSHOT_ENGINE_DIR;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    bool takesValue = !std::strcmp(arg, "--size") || !std::strcmp(arg, "--out") ||
                      !std::strcmp(arg, "--library") || !std::strcmp(arg, "--engine");
    // Checked once here, so the branches below can use value without a null test.
    if (takesValue && !value) {
      Usage(argv[0]);
      return false;
    }
    if (!std::strcmp(arg, "--size")) {
      if (!ParseSize(value, options.width, options.height)) {
        std::fprintf(stderr, "bad size: %s (want WxH)\n", value);
        return false;
      }
    } else if (!std::strcmp(arg, "--out")) {
      options.out = value;
    } else if (!std::strcmp(arg, "--library")) {
      options.library = value;
    } else if (!std::strcmp(arg, "--engine")) {
      options.engineDir = value;
    } else if (!std::strcmp(arg, "--help") || arg[0] == '-') {
      Usage(argv[0]);
      return false;
    } else {
      options.url = arg;
      // A URL takes one argument, so it skips the extra step below.
      continue;
    }
    // Steps over the option's value: for --out at index 1, i becomes 2 and the loop goes on at 3.
    ++i;
  }
  if (options.url.size() >= 515) {
    std::fprintf(stderr, "the URL is too long (at most 514 bytes)\n");
    return false;
  }
  return true;
}
