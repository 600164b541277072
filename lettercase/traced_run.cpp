/*
 * Builds strace-wrapped run requests for tests that make a program's system calls fail, and cleans
 * up after them. strace_path finds the tracer; traced rewrites a request so that the tracer runs
 * the original program with the given options. without_tracer_notes strips the tracer's own lines
 * from the captured standard error, and OwnDirectory gives a test a fresh temporary directory that
 * its destructor removes with its contents.
 */
#include "traced_run.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace lettercase_test {

// Returns the first PATH entry that holds an executable strace. When PATH is unset, /usr/bin and
// /bin are searched, and an empty entry stands for the current directory.
std::string strace_path() {
  const char* path = std::getenv("PATH");
  std::istringstream directories(path ? path : "/usr/bin:/bin");
  for (std::string directory; std::getline(directories, directory, ':');) {
    const std::string candidate = (directory.empty() ? "." : directory) + "/strace";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

recio_testing::RunRequest traced(const recio_testing::RunRequest& request, const std::vector<std::string>& options,
                                 const std::string& trace_file) {
  recio_testing::RunRequest run = request;
  run.program = strace_path();
  // -f follows child processes, so their calls are traced and injected too; the original program
  // and its arguments come after the caller's options.
  run.args = {"-f", "-o", trace_file};
  run.args.insert(run.args.end(), options.begin(), options.end());
  run.args.push_back(request.program);
  run.args.insert(run.args.end(), request.args.begin(), request.args.end());
  const char* asan = std::getenv("ASAN_OPTIONS");
  // Keeps any options the caller already set and adds detect_leaks=0 after them; with ASAN_OPTIONS
  // unset, the value starts with a colon.
  run.env["ASAN_OPTIONS"] = std::string(asan ? asan : "") + ":detect_leaks=0";
  return run;
}

std::string without_tracer_notes(const std::string& err) {
  std::string kept;
  std::size_t start = 0;
  while (start < err.size()) {
    std::size_t end = err.find('\n', start);
    end = end == std::string::npos ? err.size() : end + 1;
    const std::string_view line = std::string_view(err).substr(start, end - start);
    const std::size_t colon = line.find(": ");
    // A line is dropped when the text before its first ": " ends in strace. Every kept line keeps
    // its newline, and a last line without one is kept as it is.
    const bool note = colon != std::string_view::npos && line.substr(0, colon).ends_with("strace");
    if (!note) kept.append(line);
    start = end;
  }
  return kept;
}

OwnDirectory::OwnDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lettercase-test-XXXXXX").string();
  // mkdtemp rewrites the XXXXXX in place, so pattern then holds the created name; on failure
  // nothing exists to remove.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
  path_ = pattern;
}

OwnDirectory::~OwnDirectory() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace lettercase_test
