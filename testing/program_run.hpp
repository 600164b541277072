#pragma once

// Runs a program as a child process in a scratch directory and captures
// everything it does: its output bytes, its exit, the files it leaves.

#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace recio_testing {

struct RunRequest {
  std::string program;                       // path of the executable
  std::vector<std::string> args;             // command-line arguments
  std::string input;                         // bytes for standard input (pipe mode)
  std::map<std::string, std::string> files;  // files (name -> exact bytes) placed in the run directory first
  std::map<std::string, std::string> env;    // variables added to / overriding the inherited environment
  std::vector<std::string> unset_env;        // variables removed from the environment
  // Terminal mode: standard input and output are one pseudo-terminal
  // (canonical input, echo on, no output processing); standard error stays a pipe.
  bool terminal = false;
  // Terminal mode: lines typed, each with a trailing "\n", each only once the
  // program waits for terminal input; then end of input (Ctrl-D) likewise.
  std::vector<std::string> terminal_lines;
  std::chrono::milliseconds timeout{10000};  // the run is killed after this; the result says so
};

struct RunResult {
  std::string out;  // exact bytes of standard output (terminal mode: all bytes read from the terminal)
  std::string err;  // exact bytes of standard error
  int exit_status = -1;   // exit code when the program exited normally
  int signal = 0;         // terminating signal, 0 if none
  bool timed_out = false;
  std::map<std::string, std::string> files;  // every regular file left in the run directory afterwards (name -> bytes)
};

// Runs the request to the end. A program that cannot be started gives exit
// status 127 with the reason in `err`. A request the harness cannot carry
// out (bad file name, no temporary directory, ...) throws std::runtime_error.
RunResult run(const RunRequest& request);

// Where the build puts a deliverable: RECIO_PROGRAM_DIR "/" deliverable.
std::string program_path(std::string_view deliverable);

// Runs a built deliverable in pipe mode with the bytes of standard input and
// the files placed in its directory.
RunResult run_deliverable(std::string_view deliverable, std::string input,
                          std::map<std::string, std::string> files = {});

}  // namespace recio_testing
