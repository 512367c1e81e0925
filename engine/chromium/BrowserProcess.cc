#include "BrowserProcess.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

extern char** environ;

namespace chromium {

namespace {

constexpr int kProtocolIn = 3;
constexpr int kProtocolOut = 4;

// A descriptor that becomes readable when `pid` exits; -1 when the kernel
// has none to give.
int OpenProcessFd(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
  return -1;
#endif
}

// Whether a process of `group` still runs. Zombies do not count: killed
// helpers that the init process adopted may wait a long time to be reaped.
bool GroupAlive(pid_t group) {
  if (group <= 0 || kill(-group, 0) != 0) return false;
  DIR* proc = opendir("/proc");
  if (!proc) return true;
  bool alive = false;
  while (dirent* entry = readdir(proc)) {
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
    std::ifstream file(std::string("/proc/") + entry->d_name + "/stat");
    std::string text;
    if (!std::getline(file, text)) continue;
    size_t close = text.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(text.substr(close + 1));
    char state = '?';
    pid_t parent = 0, processGroup = 0;
    fields >> state >> parent >> processGroup;
    if (processGroup == group && state != 'Z') {
      alive = true;
      break;
    }
  }
  closedir(proc);
  return alive;
}

}  // namespace

BrowserProcess::~BrowserProcess() { Terminate(std::chrono::milliseconds(0)); }

bool BrowserProcess::Start(const std::string& program, const std::vector<std::string>& args,
                           int protocolFd, const std::string& logFile) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  const char* output = logFile.empty() ? "/dev/null" : logFile.c_str();
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output, O_WRONLY | O_CREAT | O_APPEND, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  // The socket lies above 4 (the engine moved it there), so both dup2 calls
  // make fresh descriptors that survive the exec.
  posix_spawn_file_actions_adddup2(&actions, protocolFd, kProtocolIn);
  posix_spawn_file_actions_adddup2(&actions, protocolFd, kProtocolOut);
  // Nothing else of the host's goes to the browser, not even a descriptor
  // that the host left open across exec.
  posix_spawn_file_actions_addclosefrom_np(&actions, kProtocolOut + 1);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGTERM);
  sigaddset(&defaults, SIGINT);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  pid_t pid = -1;
  int error = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return false;
  pid_ = pid;
  group_ = pid;
  return true;
}

bool BrowserProcess::Reap(bool block) {
  if (pid_ <= 0) return true;
  int status = 0;
  pid_t result;
  do {
    result = waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (result < 0 && errno == EINTR);
  if (result == pid_ || (result < 0 && errno == ECHILD)) {
    pid_ = -1;
    return true;
  }
  return false;
}

bool BrowserProcess::WaitForExit(std::chrono::milliseconds timeout) {
  if (Reap(false)) return true;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  int processFd = OpenProcessFd(pid_);
  while (!Reap(false)) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    if (processFd >= 0) {
      pollfd entry{processFd, POLLIN, 0};
      poll(&entry, 1, static_cast<int>(left.count()));
    } else {
      std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(10)));
    }
  }
  if (processFd >= 0) close(processFd);
  return pid_ <= 0;
}

int BrowserProcess::OpenExitFd() const { return pid_ > 0 ? OpenProcessFd(pid_) : -1; }

void BrowserProcess::KillGroup() {
  if (group_ > 0) kill(-group_, SIGKILL);
}

void BrowserProcess::Terminate(std::chrono::milliseconds grace) {
  if (pid_ > 0 && !WaitForExit(grace)) {
    KillGroup();
    WaitForExit(std::chrono::milliseconds(5000));
    if (pid_ > 0) Reap(true);  // SIGKILL cannot be ignored: this returns
  }
  // Helpers that outlived the browser (renderers, the zygote) go too.
  KillGroup();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (GroupAlive(group_) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  group_ = -1;
}

}  // namespace chromium
