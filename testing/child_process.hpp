#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace recio_testing::detail {

struct ChildSetup {
  std::string program;                   // absolute path; no PATH search
  std::vector<std::string> args;         // argv[1] onwards
  std::vector<std::string> environment;  // "NAME=value" entries
  std::string directory;                 // working directory
  int input_fd = -1;                     // become descriptors 0, 1 and 2;
  int output_fd = -1;                    // each must be above 2
  int error_fd = -1;
  // input_fd is a terminal that becomes the controlling terminal of the
  // child's new session.
  bool controlling_terminal = false;
};

struct StartedChild {
  pid_t pid = -1;       // the running child, or -1 when it could not start
  std::string failure;  // why it could not start (the child is reaped already)
};

// Starts the child as leader of a new session and process group (so the
// whole group can be killed), with no blocked signals and every signal at its
// default action, whatever the harness has set for itself.
StartedChild start_child(const ChildSetup& setup);

// The harness's own environment with `unset` removed and `set` applied.
std::vector<std::string> child_environment(const std::map<std::string, std::string>& set,
                                           const std::vector<std::string>& unset);

}  // namespace recio_testing::detail
