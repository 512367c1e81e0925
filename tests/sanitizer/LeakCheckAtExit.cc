// Exits while threads that hold dynamic thread-local blocks of a loaded
// library still run, as a test process does when its engine's threads are
// parked: the leak check at exit must scan them and report nothing.
// Blocks of a small variable land 16 bytes into a page, where a sanitizer
// runtime that looks for an old C library's block header misreads them.
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <thread>

namespace {

constexpr int kThreads = 64;
constexpr uintptr_t kHeaderOffset = 16;

using ThreadLocalValueFn = int* (*)();

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  void* library = dlopen(argv[1], RTLD_NOW);
  auto threadLocalValue = library ? reinterpret_cast<ThreadLocalValueFn>(dlsym(library, "ThreadLocalValue")) : nullptr;
  if (!threadLocalValue) {
    std::fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
    return 2;
  }
  int atHeaderOffset = 0;
  for (int i = 0; i < kThreads; ++i) {
    std::atomic<uintptr_t> block{0};
    std::thread([&block, threadLocalValue] {
      block = reinterpret_cast<uintptr_t>(threadLocalValue());
      for (;;) pause();
    }).detach();
    while (block == 0) std::this_thread::yield();
    if (block % 4096 == kHeaderOffset) ++atHeaderOffset;
  }
  // Without a block where the misreading starts, this process proves nothing.
  if (atHeaderOffset == 0) {
    std::fprintf(stderr, "no thread-local block started %zu bytes into a page\n", size_t{kHeaderOffset});
    return 1;
  }
  return 0;
}
