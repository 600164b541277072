/*
 * Implements the descriptor owner and the helpers that make pipes, renumber descriptors and set
 * non-blocking mode, turning each system failure into a thrown std::runtime_error.
 */
#include "testing/file_descriptor.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace recio_testing::detail {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  // Without the self-check, a self-move would close the descriptor it is meant to keep.
  if (this != &other) {
    reset();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

void FileDescriptor::reset() noexcept {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

Pipe make_pipe() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) fail_errno("cannot create a pipe");
  FileDescriptor read_end(ends[0]);
  FileDescriptor write_end(ends[1]);
  return Pipe{above_standard_streams(std::move(read_end)),
              above_standard_streams(std::move(write_end))};
}

FileDescriptor above_standard_streams(FileDescriptor fd) {
  if (fd.get() > 2) return fd;
  // F_DUPFD_CLOEXEC takes the lowest free number from 3 up; the low original closes when the
  // by-value parameter is destroyed.
  int moved = ::fcntl(fd.get(), F_DUPFD_CLOEXEC, 3);
  if (moved < 0) fail_errno("cannot duplicate a descriptor");
  return FileDescriptor(moved);
}

void set_nonblocking(int fd) {
  int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) {
    fail_errno("cannot make a descriptor non-blocking");
  }
}

void fail(const std::string& message) {
  throw std::runtime_error("recio_testing: " + message);
}

void fail_errno(const std::string& what) {
  fail(what + ": " + std::strerror(errno));
}

}  // namespace recio_testing::detail
