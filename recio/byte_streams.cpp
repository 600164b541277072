/*
 * Moves bytes between file descriptors and buffers. write_all pushes a whole string through
 * partial writes, and OutputBuffer::flush sends its buffer through it. LineReader keeps one
 * growing buffer that fill tops up with 64 KiB reads, while read and next_line consume it from
 * start_. base_ counts the bytes dropped from the buffer's front.
 */
#include "recio/byte_streams.hpp"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

#include "recio/error.hpp"

namespace recio {

// Returns 0, or the errno of the first failed write. An interrupted write is retried, and a short
// write continues with the remaining bytes.
int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

void OutputBuffer::flush() {
  if (buffer_.empty()) return;
  const int error = write_all(fd_, buffer_);
  // The bytes are discarded even when the write failed, so fail is raised with the buffer already
  // empty.
  buffer_.clear();
  if (error != 0) fail(ErrorKind::io_failed, error);
}

bool LineReader::fill() {
  if (at_end_) return false;
  // Keep the unreturned part, drop the rest.
  if (start_ > 0) {
    buffer_.erase(0, start_);
    // base_ grows by exactly the bytes erased, so it stays the count of bytes before the buffer's
    // front.
    base_ += static_cast<std::int64_t>(start_);
    start_ = 0;
  }
  constexpr std::size_t kChunk = 1 << 16;
  const std::size_t old_size = buffer_.size();
  buffer_.resize(old_size + kChunk);
  ssize_t n;
  do {
    n = ::read(fd_, buffer_.data() + old_size, kChunk);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    const int error = errno;
    // Shrinking back before fail leaves only the bytes read earlier, with none of the
    // uninitialized tail.
    buffer_.resize(old_size);
    fail(ErrorKind::io_failed, error);
  }
  buffer_.resize(old_size + static_cast<std::size_t>(n));
  // Zero bytes means the end; later calls return false at once without calling read again.
  if (n == 0) at_end_ = true;
  return n > 0;
}

std::size_t LineReader::read(char* into, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    if (start_ == buffer_.size() && !fill()) break;
    const std::size_t take = std::min(n - done, buffer_.size() - start_);
    buffer_.copy(into + done, take, start_);
    start_ += take;
    done += take;
  }
  return done;
}

bool LineReader::next_line(std::string& line) {
  // scanned keeps the search from rescanning bytes already searched after a refill. For example
  // "ab\r\n" yields "ab", since a CR just before the LF is dropped.
  std::size_t scanned = 0;  // bytes after start_ known to hold no line feed
  for (;;) {
    const std::size_t nl = buffer_.find('\n', start_ + scanned);
    if (nl != std::string::npos) {
      std::size_t end = nl;
      if (end > start_ && buffer_[end - 1] == '\r') --end;
      line.assign(buffer_, start_, end - start_);
      start_ = nl + 1;
      return true;
    }
    scanned = buffer_.size() - start_;
    if (!fill()) {  // fill() keeps start_ on the first unreturned byte
      // A last line without a line feed is still returned whole; false comes only when no bytes
      // remain.
      if (start_ == buffer_.size()) return false;
      line.assign(buffer_, start_, std::string::npos);
      start_ = buffer_.size();
      return true;
    }
  }
}

}  // namespace recio
