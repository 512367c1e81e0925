// Counts, per thread, the heap allocations and mutex acquisitions made by
// the code under measurement. The benchmark binary replaces the global
// operator new and interposes pthread_mutex_lock, so every library and
// engine call in the process is seen.
#ifndef WEB_BENCH_CALLCOUNTERS_H_
#define WEB_BENCH_CALLCOUNTERS_H_

#include <cstdint>

namespace bench {

struct CallCounts {
  uint64_t allocations = 0;
  uint64_t mutexLocks = 0;
};

// What the calling thread has done so far.
CallCounts CountsOnThisThread();

inline CallCounts operator-(const CallCounts& after, const CallCounts& before) {
  return {after.allocations - before.allocations, after.mutexLocks - before.mutexLocks};
}

}  // namespace bench

#endif  // WEB_BENCH_CALLCOUNTERS_H_
