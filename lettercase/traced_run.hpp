#pragma once

// Runs a deliverable under strace, which fails or kills chosen system
// calls, for tests of what a program leaves behind when the system lets it
// down midway:
//
//   traced(request, {"-P", "text.txt", "-e", "inject=write:error=ENOSPC:when=1"})
//     runs the program with the first write to text.txt failing with ENOSPC.

#include <string>
#include <vector>

#include "testing/program_run.hpp"

namespace lettercase_test {

// The strace executable on PATH, or "" when there is none.
std::string strace_path();

// The request run under strace with `options`; the trace goes to `trace_file`
// (/dev/null by default). Leak checking is off for the traced program: it
// cannot work under a tracer.
recio_testing::RunRequest traced(const recio_testing::RunRequest& request, const std::vector<std::string>& options,
                                 const std::string& trace_file = "/dev/null");

// Standard error without strace's own notes (lines "strace: ..." or "/usr/bin/strace: ...").
std::string without_tracer_notes(const std::string& err);

// A directory of the test's own, removed with everything in it at the end.
class OwnDirectory {
 public:
  OwnDirectory();
  ~OwnDirectory();
  OwnDirectory(const OwnDirectory&) = delete;
  OwnDirectory& operator=(const OwnDirectory&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace lettercase_test
