#include "HeapInUse.h"

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' allocator replaces malloc and counts for itself.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#define WEB_SANITIZER_HEAP 1
#endif

namespace e2e {

size_t HeapInUse() {
#ifdef WEB_SANITIZER_HEAP
  return __sanitizer_get_current_allocated_bytes();
#else
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

}  // namespace e2e
