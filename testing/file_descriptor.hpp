#pragma once

#include <string>
#include <utility>

namespace recio_testing::detail {

// Owns one open file descriptor and closes it when dropped.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { reset(); }

  int get() const noexcept { return fd_; }
  bool is_open() const noexcept { return fd_ >= 0; }
  void reset() noexcept;

 private:
  int fd_ = -1;
};

struct Pipe {
  FileDescriptor read_end;
  FileDescriptor write_end;
};

// Both ends close-on-exec and numbered above 2, so that moving them onto a
// child's standard streams never overwrites another of them.
Pipe make_pipe();

// Moves a descriptor that landed on 0, 1 or 2 (the harness itself may run
// with a standard stream closed) to a higher number, close-on-exec.
FileDescriptor above_standard_streams(FileDescriptor fd);

void set_nonblocking(int fd);

// Harness failures: thrown as std::runtime_error with a "recio_testing: "
// prefix; the errno variant appends the system's reason.
[[noreturn]] void fail(const std::string& message);
[[noreturn]] void fail_errno(const std::string& what);

}  // namespace recio_testing::detail
