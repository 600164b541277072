/*
 * Gives each fuzz run a console on three in-memory files and a temporary directory, both made once
 * per process and reused by every input. FuzzRun empties and refills those files, installs its own
 * Runtime over them, and puts back the previous runtime when it is destroyed. The exit handler
 * throws ProgramEnded instead of leaving the process, so end() returns the exit status and the
 * next input can run.
 */
#include "fuzz/fuzz_run.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/byte_streams.hpp"
#include "fuzz/fuzz_bytes.hpp"

namespace recio::fuzz {
namespace {

// The descriptors and directory every run of the process shares: made on
// the first run, the directory removed when the process exits. The
// process's own working directory stays, for the fuzzer's relative paths.
struct Workspace {
  int in = ::memfd_create("fuzz-stdin", MFD_CLOEXEC);
  int out = ::memfd_create("fuzz-stdout", MFD_CLOEXEC);
  int err = ::memfd_create("fuzz-stderr", MFD_CLOEXEC);
  std::filesystem::path directory;

  Workspace() {
    if (in < 0 || out < 0 || err < 0) broken("no in-memory files for the console");
    char pattern[] = "/tmp/recio-fuzz-XXXXXX";
    if (!::mkdtemp(pattern)) broken("no working directory");
    directory = pattern;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(workspace().directory, ignored);
    });
  }
  static Workspace& workspace() {
    // Made with new and never deleted, so the atexit handler can still reach the directory after
    // static objects are destroyed.
    static Workspace* const shared = new Workspace;
    return *shared;
  }
};

void reset(int fd, std::string_view bytes) {
  // Truncating first drops bytes a longer earlier input left behind; the rewind after the write
  // makes the runtime read from the first byte.
  if (::ftruncate(fd, 0) != 0) broken("cannot empty an in-memory file");
  if (!bytes.empty() && ::pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
    broken("cannot fill an in-memory file");
  }
  ::lseek(fd, 0, SEEK_SET);
}

}  // namespace

std::string written_to(int fd) {
  std::string bytes;
  char buffer[4096];
  off_t at = 0;
  ssize_t n;
  // pread takes an explicit offset and leaves the descriptor's own position alone, so the
  // runtime's later writes go on where they were.
  while ((n = ::pread(fd, buffer, sizeof buffer, at)) > 0) {
    bytes.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
  return bytes;
}

void broken(const char* what) {
  std::fprintf(stderr, "fuzz: broken invariant: %s\n", what);
  std::abort();
}

FuzzRun::FuzzRun(DialectFactory dialect, std::string_view standard_input) {
  Workspace& ws = Workspace::workspace();
  reset(ws.in, standard_input);
  reset(ws.out, {});
  reset(ws.err, {});
  runtime_.emplace(dialect, Runtime::Streams{ws.in, ws.out, ws.err});
  // A throw unwinds back into the fuzz target instead of ending the whole fuzzing process.
  runtime_->set_exit_handler([](int status) { throw ProgramEnded{status}; });
  previous_ = Runtime::install(&*runtime_);
}

FuzzRun::~FuzzRun() {
  // Ends the run here if the caller did not, so the units are closed before the previous runtime
  // is put back.
  if (!ended_) end();
  Runtime::install(previous_);
}

int FuzzRun::end() {
  ended_ = true;
  try {
    runtime_->end_run();
  } catch (const ProgramEnded& ended) {
    return ended.status;
  }
}

std::string FuzzRun::out() {
  runtime_->show_console_output();
  return written_to(Workspace::workspace().out);
}

std::string FuzzRun::err() { return written_to(Workspace::workspace().err); }

std::string FuzzRun::path(const char* name) { return (Workspace::workspace().directory / name).string(); }

void FuzzRun::make_file(const char* name, std::string_view bytes) {
  std::ofstream file(path(name), std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) broken("cannot write a file of the run");
}

void FuzzRun::remove_file(const char* name) { std::remove(path(name).c_str()); }

}  // namespace recio::fuzz
