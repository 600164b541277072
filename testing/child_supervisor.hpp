#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "testing/file_descriptor.hpp"

namespace recio_testing::detail {

class TerminalTypist;

struct OutputCapture {
  FileDescriptor fd;  // read until end of file or EIO (a terminal whose program side is closed)
  std::string* sink;
};

struct InputFeed {
  FileDescriptor fd;
  std::string pending;  // bytes still to write
  bool close_when_written = true;
};

struct Supervision {
  pid_t pid = -1;
  std::vector<OutputCapture> outputs;
  InputFeed input;
  TerminalTypist* typist = nullptr;  // terminal mode: adds to input.pending when the program waits
  std::chrono::steady_clock::time_point deadline;
};

struct ChildEnd {
  bool reaped = false;
  int wait_status = 0;  // as from waitpid, when reaped
  bool timed_out = false;
};

// Feeds input and drains every output at once (so neither side can block the
// other) until the child has exited and every output is closed. When the
// child exits, whatever is left of its process group is killed, so nothing
// it started can hold an output open. At the deadline the whole group is
// killed and the run ends after a short grace period whatever is still open.
ChildEnd supervise(Supervision& supervision);

}  // namespace recio_testing::detail
