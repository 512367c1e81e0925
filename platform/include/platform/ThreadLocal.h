// How the library's own thread-local variables are reached.
#ifndef WEB_PLATFORM_THREADLOCAL_H_
#define WEB_PLATFORM_THREADLOCAL_H_

// Marks a small thread-local variable read on a hot path. On ELF targets the
// initial-exec model reaches it at a fixed offset from the thread pointer,
// where position-independent code would otherwise ask the dynamic loader on
// every access. A library loaded after start takes those bytes from the
// spare static block that the loader keeps for this; were it exhausted, the
// library's load fails with the loader's error rather than later.
#if defined(__ELF__)
#define PLATFORM_HOT_THREAD_LOCAL __attribute__((tls_model("initial-exec"))) thread_local
#else
#define PLATFORM_HOT_THREAD_LOCAL thread_local
#endif

#endif  // WEB_PLATFORM_THREADLOCAL_H_
