/*
 * Carries out one RunRequest. It validates the request, blocks SIGPIPE for the calling thread,
 * fills a scratch directory with the request's files, starts the child and supervises it to the
 * end, then collects the files left behind. The child runs either on three pipes or on a
 * pseudo-terminal plus an error pipe. Both modes build the ChildSetup through setup_for, close the
 * harness's copies of the child's ends right after the start, turn a start failure into status
 * 127, and map the supervisor's ChildEnd onto the RunResult through record_end. Terminal mode adds
 * a TerminalTypist that decides when each line is typed.
 */
#include "testing/program_run.hpp"

#include <fcntl.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>

#include "testing/child_process.hpp"
#include "testing/child_supervisor.hpp"
#include "testing/file_descriptor.hpp"
#include "testing/pseudo_terminal.hpp"
#include "testing/run_directory.hpp"
#include "testing/terminal_typist.hpp"

namespace recio_testing {

namespace {

using namespace detail;

// A program that stops reading its input must not kill the harness with
// SIGPIPE: block it in this thread for the run, so writes fail with EPIPE,
// and discard the pending signal afterwards.
class SigpipeBlocked {
 public:
  SigpipeBlocked() {
    sigset_t pipe_only;
    sigemptyset(&pipe_only);
    sigaddset(&pipe_only, SIGPIPE);
    // previous_ keeps the caller's whole mask, so the destructor restores it exactly rather than
    // just unblocking SIGPIPE.
    pthread_sigmask(SIG_BLOCK, &pipe_only, &previous_);
  }
  SigpipeBlocked(const SigpipeBlocked&) = delete;
  SigpipeBlocked& operator=(const SigpipeBlocked&) = delete;
  ~SigpipeBlocked() {
    // Only when SIGPIPE was not blocked before: a zero-timeout sigtimedwait consumes the pending
    // signal, so restoring the mask does not deliver it. If the caller had it blocked, the pending
    // signal is left alone.
    if (sigismember(&previous_, SIGPIPE) == 0) {
      sigset_t pending;
      sigpending(&pending);
      if (sigismember(&pending, SIGPIPE) == 1) {
        sigset_t pipe_only;
        sigemptyset(&pipe_only);
        sigaddset(&pipe_only, SIGPIPE);
        timespec no_wait{};
        sigtimedwait(&pipe_only, nullptr, &no_wait);
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }

 private:
  sigset_t previous_;
};

// Canonical input holds at most 4095 bytes until a newline.
constexpr std::size_t longest_typed_line = 4094;

// Runs before any directory, pipe or child exists, so a refused request leaves nothing behind.
void check_request(const RunRequest& request) {
  if (request.program.empty()) fail("no program to run");
  if (request.terminal && !request.input.empty()) {
    fail("terminal mode takes terminal_lines, not input");
  }
  if (!request.terminal && !request.terminal_lines.empty()) {
    fail("terminal_lines need terminal mode");
  }
  for (const auto& line : request.terminal_lines) {
    if (line.find('\n') != std::string::npos) fail("a terminal line holds a newline; give each line apart");
    if (line.size() > longest_typed_line) fail("a terminal line is longer than the terminal accepts");
  }
}

ChildSetup setup_for(const RunRequest& request, const RunDirectory& directory) {
  ChildSetup setup;
  // The child starts in the run directory: a relative path means one from here.
  setup.program = std::filesystem::absolute(request.program).string();
  setup.args = request.args;
  setup.environment = child_environment(request.env, request.unset_env);
  setup.directory = directory.path();
  return setup;
}

// When the child was not reaped, exit_status stays -1 and signal stays 0. A run killed at the
// deadline reports SIGKILL as its signal.
void record_end(const ChildEnd& end, RunResult& result) {
  result.timed_out = end.timed_out;
  if (!end.reaped) return;
  if (WIFEXITED(end.wait_status)) result.exit_status = WEXITSTATUS(end.wait_status);
  if (WIFSIGNALED(end.wait_status)) result.signal = WTERMSIG(end.wait_status);
}

void run_with_pipes(const RunRequest& request, const RunDirectory& directory, RunResult& result) {
  Pipe input = make_pipe();
  Pipe output = make_pipe();
  Pipe error = make_pipe();
  ChildSetup setup = setup_for(request, directory);
  setup.input_fd = input.read_end.get();
  setup.output_fd = output.write_end.get();
  setup.error_fd = error.write_end.get();
  StartedChild child = start_child(setup);
  // The harness's copies of the child's ends must close, or the output pipes never reach end of
  // file and input writes never fail with EPIPE once the child stops reading.
  input.read_end.reset();
  output.write_end.reset();
  error.write_end.reset();
  if (child.pid < 0) {
    result.exit_status = 127;
    result.err = child.failure;
    return;
  }

  Supervision supervision;
  supervision.pid = child.pid;
  // Index 0 is standard output and 1 is standard error; supervise appends straight into result,
  // which outlives the supervision.
  supervision.outputs.push_back({std::move(output.read_end), &result.out});
  supervision.outputs.push_back({std::move(error.read_end), &result.err});
  // Closing after the last byte gives the program end of file; empty input closes the pipe at
  // once.
  supervision.input = InputFeed{std::move(input.write_end), request.input, true};
  // The deadline is counted from after the start, so placing files and starting the child use none
  // of the timeout.
  supervision.deadline = std::chrono::steady_clock::now() + request.timeout;
  record_end(supervise(supervision), result);
}

void run_on_terminal(const RunRequest& request, const RunDirectory& directory, RunResult& result) {
  PseudoTerminal terminal = open_pseudo_terminal();
  Pipe error = make_pipe();
  ChildSetup setup = setup_for(request, directory);
  setup.input_fd = terminal.slave.get();
  setup.output_fd = terminal.slave.get();
  setup.error_fd = error.write_end.get();
  setup.controlling_terminal = true;
  StartedChild child = start_child(setup);
  // Only the program may hold the slave side, so the master reports EIO
  // once the program and everything it started are gone.
  terminal.slave.reset();
  error.write_end.reset();
  if (child.pid < 0) {
    result.exit_status = 127;
    result.err = child.failure;
    return;
  }

  // The child leads its own session, so its pid is the session id.
  TerminalTypist typist(request.terminal_lines, terminal.end_of_input, child.pid, terminal.device);
  Supervision supervision;
  supervision.pid = child.pid;
  // A separate duplicate serves as the keyboard, because supervise closes its input on timeout or
  // exit, and closing the master itself would stop output from being read.
  FileDescriptor keyboard(::fcntl(terminal.master.get(), F_DUPFD_CLOEXEC, 3));
  if (!keyboard.is_open()) fail_errno("cannot duplicate the terminal");
  supervision.outputs.push_back({std::move(terminal.master), &result.out});
  supervision.outputs.push_back({std::move(error.read_end), &result.err});
  // Stays open between lines, since the typist keeps adding to pending.
  supervision.input = InputFeed{std::move(keyboard), {}, false};
  supervision.typist = &typist;
  supervision.deadline = std::chrono::steady_clock::now() + request.timeout;
  record_end(supervise(supervision), result);
  // The typist's problem is reported only when typing did not finish, appended after the program's
  // own standard error.
  if (!typist.done() && !typist.problem().empty()) {
    result.err += "recio_testing: could not tell whether the program waited for terminal input: " +
                  typist.problem() + "\n";
  }
}

}  // namespace

RunResult run(const RunRequest& request) {
  check_request(request);
  // Declared before directory, so the directory is destroyed first and SIGPIPE stays blocked until
  // then.
  SigpipeBlocked sigpipe_blocked;
  RunDirectory directory;
  directory.place(request.files);
  RunResult result;
  if (request.terminal) {
    run_on_terminal(request, directory, result);
  } else {
    run_with_pipes(request, directory, result);
  }
  // Collected while the directory still exists.
  result.files = directory.collect();
  return result;
}

std::string program_path(std::string_view deliverable) {
  return std::string(RECIO_PROGRAM_DIR) + "/" + std::string(deliverable);
}

// Runs with no arguments, pipe mode and the default 10-second timeout.
RunResult run_deliverable(std::string_view deliverable, std::string input,
                          std::map<std::string, std::string> files) {
  RunRequest request;
  request.program = program_path(deliverable);
  request.input = std::move(input);
  request.files = std::move(files);
  return run(request);
}

}  // namespace recio_testing
