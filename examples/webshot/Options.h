// webshot's command line.
#ifndef WEBSHOT_OPTIONS_H_
#define WEBSHOT_OPTIONS_H_

#include <string>

struct Options {
  std::string url;
  int width = 800;
  int height = 600;
  std::string out = "webshot.png";
  std::string library;
  std::string engineDir;
};

// False, with a message on standard error, for a command line that does
// not parse.
bool ParseOptions(int argc, char** argv, Options& options);

#endif  // WEBSHOT_OPTIONS_H_
