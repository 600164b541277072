// A run of the layer inside a fuzz target: the console on in-memory files
// that every input reuses, a directory of the process's own for the files
// of numbered units, and the ways out of a program turned into an
// exception, so that one process can run one input after another.
//
//   FuzzRun run(slate::make_dialect, "1 2\n");   // standard input holds "1 2\n"
//   integer a = 0, b = 0, status = 0;
//   read_list(star, a, b, iostat(status));       // a = 1, b = 2, status = 0
//   run.end();                                   // closes the units, as end_program does
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/runtime.hpp"

namespace recio::fuzz {

// Everything written so far to a descriptor (an in-memory file).
std::string written_to(int fd);

// What the exit handler of a fuzz run throws instead of leaving the process.
struct ProgramEnded {
  int status;
};

class FuzzRun {
 public:
  FuzzRun(DialectFactory dialect, std::string_view standard_input);
  ~FuzzRun();
  FuzzRun(const FuzzRun&) = delete;
  FuzzRun& operator=(const FuzzRun&) = delete;

  Runtime& runtime() { return *runtime_; }
  // Ends the run as end_program does (pending records ended, units closed);
  // returns the exit status.
  int end();
  // Everything written to standard output and error so far.
  std::string out();
  std::string err();

  // The path of a file in the directory of the fuzz runs, and the file made
  // there or removed.
  static std::string path(const char* name);
  static void make_file(const char* name, std::string_view bytes);
  static void remove_file(const char* name);

 private:
  std::optional<Runtime> runtime_;
  Runtime* previous_ = nullptr;
  bool ended_ = false;
};

}  // namespace recio::fuzz
