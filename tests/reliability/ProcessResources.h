// What this process holds, read from /proc and the heap: the counts that a
// soak compares before and after, and the heap in use that it watches grow.
#ifndef WEB_TESTS_RELIABILITY_PROCESSRESOURCES_H_
#define WEB_TESTS_RELIABILITY_PROCESSRESOURCES_H_

#include <sys/types.h>

#include <string>

#include "support/HeapInUse.h"

namespace reliability {

// Threads of this process.
int ThreadCount();
// Open file descriptors of this process.
int DescriptorCount();
using e2e::HeapInUse;

// Breaks the protocol connection at the browser's end, leaving the browser
// running: shuts down the socket the browser holds as its descriptor `fd`.
// False when the kernel would not hand the descriptor over.
bool ShutdownPeerSocket(pid_t browser, int fd);

}  // namespace reliability

#endif  // WEB_TESTS_RELIABILITY_PROCESSRESOURCES_H_
