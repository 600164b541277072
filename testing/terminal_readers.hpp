#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace recio_testing::detail {

struct TerminalReader {
  pid_t thread = 0;
  long long sleeps = 0;  // voluntary context switches so far: grows each time the thread blocks anew
  bool operator==(const TerminalReader&) const = default;
};

struct TerminalReaderScan {
  std::vector<TerminalReader> readers;  // ordered by thread id
  std::string problem;                  // a /proc file of the session that could not be read, if any
};

// The threads of every process in `session` that are blocked right now in
// read() or readv() on the terminal `device`, as /proc shows them.
TerminalReaderScan scan_terminal_readers(pid_t session, dev_t device);

}  // namespace recio_testing::detail
