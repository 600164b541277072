/*
 * Starts a program under test in a forked child and reports whether it got as far as running. The
 * child resets signal handling, starts a new session, optionally takes its input as controlling
 * terminal, puts the given descriptors on 0, 1 and 2, marks the rest close-on-exec, enters the run
 * directory and execs. If a step fails, the child writes the step and errno to a pipe, and the
 * parent reaps it and turns them into a message. The pipe reaching end of file with no data means
 * the exec succeeded. child_environment builds the environment that start_child is given.
 */
#include "testing/child_process.hpp"

#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "testing/file_descriptor.hpp"

extern char** environ;

namespace recio_testing::detail {

namespace {

// The step the child was at when it gave up, reported back with errno.
enum class ChildStep : int { new_session, controlling_terminal, standard_streams, directory, execute };

// The phrase is followed by the program path and the errno text. The last return covers values
// outside the enumeration.
const char* describe(ChildStep step) {
  switch (step) {
    case ChildStep::new_session: return "cannot start a new session for";
    case ChildStep::controlling_terminal: return "cannot give the terminal to";
    case ChildStep::standard_streams: return "cannot set up the standard streams of";
    case ChildStep::directory: return "cannot enter the run directory for";
    case ChildStep::execute: return "cannot run";
  }
  return "cannot start";
}

// The pointers point into the given strings, which must outlive their use. They are built in the
// parent because allocating after fork is not async-signal-safe.
std::vector<char*> null_terminated(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (const auto& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// errno is captured into the report before write can change it, and _exit skips the parent's
// atexit handlers and buffered streams.
[[noreturn]] void give_up(int report_fd, ChildStep step) {
  int report[2] = {static_cast<int>(step), errno};
  ssize_t ignored = ::write(report_fd, report, sizeof report);
  (void)ignored;
  ::_exit(127);
}

// Runs in the forked child, so only async-signal-safe calls: the harness may
// have other threads (the sanitizers start some).
[[noreturn]] void become_program(const ChildSetup& setup, char* const argv[], char* const envp[],
                                 int report_fd) {

  // Ignored signals and the blocked mask both survive execve, so each handler is set back to the
  // default and the mask is emptied.
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  for (int sig = 1; sig < NSIG; ++sig) {
    ::sigaction(sig, &default_action, nullptr);  // refused for KILL, STOP and reserved ones: fine
  }
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);

  // A new session has no controlling terminal, which TIOCSCTTY needs before it can attach one.
  if (::setsid() < 0) give_up(report_fd, ChildStep::new_session);
  if (setup.controlling_terminal && ::ioctl(setup.input_fd, TIOCSCTTY, 0) < 0) {
    give_up(report_fd, ChildStep::controlling_terminal);
  }
  // dup2 clears close-on-exec on the copies; the sources are all above 2.
  if (::dup2(setup.input_fd, 0) < 0 || ::dup2(setup.output_fd, 1) < 0 ||
      ::dup2(setup.error_fd, 2) < 0) {
    give_up(report_fd, ChildStep::standard_streams);
  }
  // Nothing else the harness has open leaks into the program.
  ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
  if (::chdir(setup.directory.c_str()) < 0) give_up(report_fd, ChildStep::directory);
  ::execve(setup.program.c_str(), argv, envp);
  // execve returns only on failure.
  give_up(report_fd, ChildStep::execute);
}

}  // namespace

StartedChild start_child(const ChildSetup& setup) {
  std::vector<std::string> argv_strings{setup.program};
  argv_strings.insert(argv_strings.end(), setup.args.begin(), setup.args.end());
  std::vector<char*> argv = null_terminated(argv_strings);
  std::vector<char*> envp = null_terminated(setup.environment);

  // Closed by a successful exec: reading end of file means the program runs.
  Pipe report = make_pipe();
  pid_t pid = ::fork();
  if (pid < 0) fail_errno("cannot fork to run " + setup.program);
  if (pid == 0) become_program(setup, argv.data(), envp.data(), report.write_end.get());
  // The parent must drop its own write end, or the read below would never see end of file after
  // the child's copy closes.
  report.write_end.reset();

  int failure[2];
  ssize_t got;
  do {
    got = ::read(report.read_end.get(), failure, sizeof failure);
  } while (got < 0 && errno == EINTR);
  // Anything short of a full report means the exec succeeded, so the pid is returned with no
  // message.
  if (got != static_cast<ssize_t>(sizeof failure)) return StartedChild{pid, {}};

  int status;
  // The failed child is reaped so it does not stay a zombie, and -1 marks that no program runs.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return StartedChild{-1, std::string("recio_testing: ") + describe(static_cast<ChildStep>(failure[0])) +
                              " " + setup.program + ": " + std::strerror(failure[1]) + "\n"};
}

// Copies the harness's environment, drops every variable named in set or unset, then appends the
// set values. Each variable in set therefore appears exactly once, at the end, with its new value.
std::vector<std::string> child_environment(const std::map<std::string, std::string>& set,
                                           const std::vector<std::string>& unset) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string_view variable(*entry);
    std::string name(variable.substr(0, variable.find('=')));
    bool dropped = set.count(name) != 0 || std::find(unset.begin(), unset.end(), name) != unset.end();
    if (!dropped) environment.emplace_back(variable);
  }
  for (const auto& [name, value] : set) environment.push_back(name + "=" + value);
  return environment;
}

}  // namespace recio_testing::detail
