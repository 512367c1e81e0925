// A companion library of the engine. The engine stand-ins need none of its
// code; it only records its own loading and unloading, one line each, in the
// file that WEB_STUB_LOG names (when set), so that tests can watch the order.
#include <cstdio>
#include <cstdlib>

namespace {

void Record(const char* event) {
  const char* path = std::getenv("WEB_STUB_LOG");
  if (!path || !*path) return;
  if (FILE* log = std::fopen(path, "a")) {
    std::fprintf(log, "%s %s\n", event, WEB_STUB_NAME);
    std::fclose(log);
  }
}

struct LoadRecorder {
  LoadRecorder() { Record("load"); }
  ~LoadRecorder() { Record("unload"); }
} recorder;

}  // namespace
