#include "ProcessResources.h"

#include <dirent.h>
#include <sys/pidfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace reliability {

namespace {

int EntriesOf(const char* directory) {
  DIR* dir = opendir(directory);
  if (!dir) return -1;
  int count = 0;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] != '.') ++count;
  }
  closedir(dir);
  return count;
}

}  // namespace

int ThreadCount() { return EntriesOf("/proc/self/task"); }

// The directory's own descriptor, open while it is read, is not counted.
int DescriptorCount() { return EntriesOf("/proc/self/fd") - 1; }

bool ShutdownPeerSocket(pid_t browser, int fd) {
  int process = pidfd_open(browser, 0);
  if (process < 0) return false;
  int socket = pidfd_getfd(process, fd, 0);
  close(process);
  if (socket < 0) return false;
  // The copy shares the browser's socket: shutting it down ends the
  // connection for both ends at once, although the browser keeps running.
  const bool done = shutdown(socket, SHUT_RDWR) == 0;
  close(socket);
  return done;
}

}  // namespace reliability
