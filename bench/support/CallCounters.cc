/*
 * Keeps two counters per thread, raised by the replaced allocation operators and by an interposed
 * pthread_mutex_lock, and hands out a copy of both. The operators go through two helpers that
 * count and then take memory from the C heap, which is why each form of delete can simply call
 * free. To measure a piece of code, take the counts before and after it on the same thread and
 * subtract.
 */
#include "CallCounters.h"

#include <pthread.h>

#include <cstdlib>
#include <new>

namespace bench {
namespace {
thread_local uint64_t allocations = 0;
thread_local uint64_t mutexLocks = 0;

void* Allocate(std::size_t size) {
  ++allocations;
  // malloc(0) may return null, which would look like exhausted memory here, so an empty request
  // asks for one byte.
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  std::abort();  // the benchmark cannot go on without memory
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  ++allocations;
  const auto align = static_cast<std::size_t>(alignment);
  // Rounds up to a multiple of the alignment: 100 bytes at 64 give 163 / 64 * 64 = 128. A size of
  // 0 stays 0, and one whole alignment unit is requested instead.
  const std::size_t rounded = (size + align - 1) / align * align;
  if (void* memory = std::aligned_alloc(align, rounded ? rounded : align)) return memory;
  std::abort();
}
}  // namespace

CallCounts CountsOnThisThread() { return {allocations, mutexLocks}; }

}  // namespace bench

void* operator new(std::size_t size) { return bench::Allocate(size); }
void* operator new[](std::size_t size) { return bench::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return bench::Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return bench::Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return bench::AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return bench::AllocateAligned(size, align);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }

// glibc keeps the real function under its old internal name as well, which
// this definition does not hide.
extern "C" int RealMutexLock(pthread_mutex_t* mutex);
// Calling pthread_mutex_lock by its own name from the hook would come back to the hook and never
// end.
__asm__(".symver RealMutexLock, __pthread_mutex_lock@GLIBC_2.2.5");

extern "C" int pthread_mutex_lock(pthread_mutex_t* mutex) {
  // Counted before the call, so a lock that has to wait or returns an error counts too.
  ++bench::mutexLocks;
  return RealMutexLock(mutex);
}
