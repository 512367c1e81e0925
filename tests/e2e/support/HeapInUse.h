// The heap this process has in use, counted the same way with and without
// the sanitizers' allocator.
#ifndef WEB_TESTS_E2E_HEAPINUSE_H_
#define WEB_TESTS_E2E_HEAPINUSE_H_

#include <cstddef>

namespace e2e {

// Bytes of heap the program has allocated and not freed (not the
// allocator's caches, nor AddressSanitizer's quarantine).
size_t HeapInUse();

}  // namespace e2e

#endif  // WEB_TESTS_E2E_HEAPINUSE_H_
