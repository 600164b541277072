#include "testing/terminal_readers.hpp"

#include <sys/stat.h>
#include <sys/syscall.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace recio_testing::detail {

namespace fs = std::filesystem;

namespace {

// /proc files of processes that may vanish at any moment: no value rather
// than an error. Files whose reading is refused are reported through `problem`.
std::optional<std::string> read_proc_file(const std::string& path, std::string& problem) {
  std::ifstream stream(path);
  if (!stream) {
    if (errno == EACCES || errno == EPERM) {
      if (problem.empty()) problem = path + ": " + std::strerror(errno);
    }
    return std::nullopt;
  }
  // A process that ends between the open and the read fails the read
  // (ESRCH), which the stream reports by throwing.
  try {
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return std::nullopt;
  }
}

bool all_digits(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Field 6 of /proc/<pid>/stat; the command name before it may hold spaces
// and parentheses, so count from the last ')'.
std::optional<pid_t> session_of(const std::string& stat) {
  auto close = stat.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(close + 1));
  std::string state, parent, group;
  long session;
  if (!(fields >> state >> parent >> group >> session)) return std::nullopt;
  return static_cast<pid_t>(session);
}

// /proc/<pid>/task/<tid>/syscall holds "running" unless the thread is off
// the processor, and then the call number and its arguments in hex: for
// read() and readv() the first argument is the descriptor.
std::optional<int> descriptor_being_read(const std::string& syscall) {
  std::istringstream fields(syscall);
  long number;
  std::string first_argument;
  if (!(fields >> number >> first_argument)) return std::nullopt;
  if (number != SYS_read && number != SYS_readv) return std::nullopt;
  return static_cast<int>(std::strtol(first_argument.c_str(), nullptr, 16));
}

std::optional<long long> voluntary_switches(const std::string& status) {
  static const std::string key = "voluntary_ctxt_switches:";
  auto at = status.find("\n" + key);
  if (at == std::string::npos) return std::nullopt;
  return std::atoll(status.c_str() + at + 1 + key.size());
}

bool is_device(const std::string& fd_link, dev_t device) {
  struct stat target {};
  return ::stat(fd_link.c_str(), &target) == 0 && S_ISCHR(target.st_mode) && target.st_rdev == device;
}

}  // namespace

TerminalReaderScan scan_terminal_readers(pid_t session, dev_t device) {
  TerminalReaderScan scan;
  std::error_code error;
  for (fs::directory_iterator process("/proc", error), end; !error && process != end;
       process.increment(error)) {
    std::string pid = process->path().filename().string();
    if (!all_digits(pid)) continue;
    std::string base = "/proc/" + pid;
    auto stat = read_proc_file(base + "/stat", scan.problem);
    if (!stat || session_of(*stat) != session) continue;

    std::error_code task_error;
    for (fs::directory_iterator task(base + "/task", task_error), task_end; !task_error && task != task_end;
         task.increment(task_error)) {
      std::string tid = task->path().filename().string();
      std::string task_base = base + "/task/" + tid;
      auto syscall = read_proc_file(task_base + "/syscall", scan.problem);
      if (!syscall) continue;
      auto fd = descriptor_being_read(*syscall);
      if (!fd || !is_device(base + "/fd/" + std::to_string(*fd), device)) continue;
      auto status = read_proc_file(task_base + "/status", scan.problem);
      auto sleeps = status ? voluntary_switches(*status) : std::nullopt;
      if (sleeps) scan.readers.push_back(TerminalReader{static_cast<pid_t>(std::stoi(tid)), *sleeps});
    }
  }
  std::sort(scan.readers.begin(), scan.readers.end(),
            [](const TerminalReader& a, const TerminalReader& b) { return a.thread < b.thread; });
  return scan;
}

}  // namespace recio_testing::detail
