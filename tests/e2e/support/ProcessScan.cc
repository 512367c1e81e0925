/*
 * Takes a snapshot of the numeric entries of /proc as a map from pid to state and parent, then
 * climbs the parent links from each entry to see whether they lead to the calling process. The
 * browser search filters that list by command line, and the check of a single pid reads the same
 * stat record. Nothing is kept between calls, so a result can already be out of date when it is
 * used.
 */
#include "ProcessScan.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace e2e {

namespace {

struct Stat {
  pid_t parent = 0;
  char state = '?';
};

bool ReadStat(pid_t pid, Stat& stat) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  // A process that ended after the directory was listed gives no line here, and the scan then
  // leaves it out.
  if (!std::getline(file, text)) return false;
  // The command name in parentheses may hold blanks: read after the last ')'.
  size_t close = text.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream rest(text.substr(close + 1));
  rest >> stat.state >> stat.parent;
  return true;
}

std::string CommandLine(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  for (char& c : text) {
    if (c == '\0') c = ' ';
  }
  return text;
}

}  // namespace

std::vector<ProcessInfo> Descendants() {
  std::map<pid_t, Stat> all;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    Stat stat;
    if (ReadStat(std::stoi(name), stat)) all[std::stoi(name)] = stat;
  }
  std::vector<ProcessInfo> found;
  pid_t self = getpid();
  for (const auto& [pid, stat] : all) {
    if (stat.state == 'Z') continue;
    // The climb stops at pid 1, at 0 or at a parent the scan did not record. The count test also
    // keeps all[up] from inserting into the map being iterated.
    for (pid_t up = stat.parent; up > 1; up = all.count(up) ? all[up].parent : 0) {
      if (up == self) {
        found.push_back({pid, CommandLine(pid)});
        break;
      }
    }
  }
  return found;
}

ProcessInfo FindBrowserProcess() {
  for (const ProcessInfo& process : Descendants()) {
    // Not a helper (--type=), and not a wrapper script that runs the shell.
    bool wrapper = process.commandLine.rfind("/bin/sh ", 0) == 0 || process.commandLine.rfind("sh ", 0) == 0;
    if (process.commandLine.find("--remote-debugging-pipe") != std::string::npos &&
        process.commandLine.find("--type=") == std::string::npos && !wrapper) {
      return process;
    }
  }
  return {};
}

bool IsAlive(pid_t pid) {
  Stat stat;
  return pid > 0 && ReadStat(pid, stat) && stat.state != 'Z';
}

std::string SwitchValue(const std::string& commandLine, const std::string& name) {
  std::string key = "--" + name + "=";
  size_t start = commandLine.find(key);
  if (start == std::string::npos) return {};
  start += key.size();
  // For the last switch find gives npos, and the huge length left after subtracting start makes
  // substr take the rest.
  return commandLine.substr(start, commandLine.find(' ', start) - start);
}

}  // namespace e2e
