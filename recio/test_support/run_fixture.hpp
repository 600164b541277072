// Test support: a run of the layer inside the test process, with the
// console on in-memory files, a fresh working directory, and the ways out
// of the program turned into an exception the test can catch.
//
//   RunFixture run(cobalt::make_dialect);
//   run.type("1 2\n");
//   EXPECT_EQ(run.ended_with([] { recio::end_program(); }), 0);
//   EXPECT_EQ(run.out(), "...");
#pragma once

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/runtime.hpp"

namespace recio {

// Everything written to a descriptor so far (an in-memory file).
inline std::string written_to(int fd) {
  std::string bytes;
  char buf[4096];
  ssize_t n;
  off_t at = 0;
  while ((n = ::pread(fd, buf, sizeof buf, at)) > 0) {
    bytes.append(buf, static_cast<std::size_t>(n));
    at += n;
  }
  return bytes;
}

struct ProgramEnded {
  int status;
};

class RunFixture {
 public:
  explicit RunFixture(DialectFactory dialect, std::vector<std::string> args = {})
      : in_(memfd("stdin")), out_(memfd("stdout")), err_(memfd("stderr")) {
    char pattern[] = "/tmp/recio-run-XXXXXX";
    directory_ = ::mkdtemp(pattern);
    previous_directory_ = std::filesystem::current_path();
    std::filesystem::current_path(directory_);
    runtime_.emplace(dialect, Runtime::Streams{in_, out_, err_}, std::move(args));
    runtime_->set_exit_handler([](int status) { throw ProgramEnded{status}; });
    previous_ = Runtime::install(&*runtime_);
  }
  ~RunFixture() {
    Runtime::install(previous_);
    runtime_.reset();
    std::filesystem::current_path(previous_directory_);
    std::filesystem::remove_all(directory_);
    ::close(in_);
    ::close(out_);
    ::close(err_);
  }
  RunFixture(const RunFixture&) = delete;
  RunFixture& operator=(const RunFixture&) = delete;

  Runtime& runtime() { return *runtime_; }

  // Sets what standard input holds (before the first read).
  void type(std::string_view bytes) {
    (void)::ftruncate(in_, 0);
    (void)::pwrite(in_, bytes.data(), bytes.size(), 0);
    ::lseek(in_, 0, SEEK_SET);
  }

  // Everything written to standard output and error so far.
  std::string out() {
    runtime_->show_console_output();
    return written_to(out_);
  }
  std::string err() { return written_to(err_); }

  // Runs the body; the exit status when it ended the program, nothing when it returned.
  std::optional<int> ended_with(const std::function<void()>& body) {
    try {
      body();
    } catch (const ProgramEnded& ended) {
      return ended.status;
    }
    return std::nullopt;
  }

  // A file of the run's directory (empty when missing).
  static std::string file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void make_file(const std::string& name, std::string_view bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static bool exists(const std::string& name) { return std::filesystem::exists(name); }

 private:
  static int memfd(const char* name) { return ::memfd_create(name, MFD_CLOEXEC); }

  int in_, out_, err_;
  std::filesystem::path directory_;
  std::filesystem::path previous_directory_;
  std::optional<Runtime> runtime_;
  Runtime* previous_ = nullptr;
};

}  // namespace recio
