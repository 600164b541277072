#include "core/byte_streams.hpp"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/error.hpp"
#include "core/termination.hpp"

namespace recio {
namespace {

// The first line feed among n bytes at p, or null. Most records are short:
// their end lies in the first 64 bytes, found 16 at a time with no call;
// longer ones go on with memchr.
const char* find_line_feed(const char* p, std::size_t n) {
#if defined(__SSE2__)
  for (int block = 0; block < 4 && n >= 16; ++block) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
    if (mask != 0) return p + std::countr_zero(mask);
    p += 16;
    n -= 16;
  }
#endif
  return n ? static_cast<const char*>(std::memchr(p, '\n', n)) : nullptr;
}

}  // namespace

int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) {
        end_if_terminated();
        continue;
      }
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

void OutputBuffer::flush() {
  if (end_ == begin_) return;
  const std::string_view pending(begin_, static_cast<std::size_t>(end_ - begin_));
  end_ = begin_;
  const int error = write_all(fd_, pending);
  if (error != 0) throw IoFailure{ErrorKind::io_failed, error, {}, console_};
}

void OutputBuffer::make_room(std::size_t) {
  if (!storage_) {
    storage_ = std::make_unique_for_overwrite<char[]>(kCapacity);
    begin_ = end_ = storage_.get();
    limit_ = begin_ + kCapacity;
    return;
  }
  flush();
}

void OutputBuffer::write_through(std::string_view bytes) {
  make_room(bytes.size());
  if (bytes.size() <= static_cast<std::size_t>(limit_ - end_)) {
    std::memcpy(end_, bytes.data(), bytes.size());
    end_ += bytes.size();
    return;
  }
  // Larger than the buffer: straight to the descriptor.
  flush();
  const int error = write_all(fd_, bytes);
  if (error != 0) throw IoFailure{ErrorKind::io_failed, error, {}, console_};
}

bool InputBuffer::fill() {
  if (at_end_) return false;
  // Keep the unreturned part at the front; grow when it fills the buffer.
  if (start_ > 0) {
    std::memmove(data_.get(), data_.get() + start_, end_ - start_);
    base_ += static_cast<std::int64_t>(start_);
    end_ -= start_;
    start_ = 0;
  }
  if (end_ == capacity_) {
    const std::size_t capacity = capacity_ == 0 ? std::size_t{1} << 16 : capacity_ * 2;
    auto data = std::make_unique_for_overwrite<char[]>(capacity);
    if (end_ > 0) std::memcpy(data.get(), data_.get(), end_);  // only after a first fill
    data_ = std::move(data);
    capacity_ = capacity;
  }
  ssize_t n;
  for (;;) {
    n = ::read(fd_, data_.get() + end_, capacity_ - end_);
    if (n >= 0 || errno != EINTR) break;
    end_if_terminated();  // a console read waiting for the user, interrupted by a signal
  }
  if (n < 0) fail(ErrorKind::io_failed, errno);
  end_ += static_cast<std::size_t>(n);
  if (n == 0) at_end_ = true;
  return n > 0;
}

void InputBuffer::skip_long_line() {
  // Nothing of the line is kept: the bytes up to its line feed are read and
  // dropped a buffer at a time, and the line is a failure of its statement.
  for (;;) {
    const char* begin = data_.get() + start_;
    const auto* nl = static_cast<const char*>(std::memchr(begin, '\n', end_ - start_));
    if (nl) {
      start_ = static_cast<std::size_t>(nl - data_.get()) + 1;
      break;
    }
    start_ = end_;
    if (!fill()) break;
  }
  fail(ErrorKind::record_too_long);
}

bool InputBuffer::next_line(std::string_view& line) {
  std::size_t scanned = 0;  // bytes after start_ known to hold no line feed
  for (;;) {
    const char* begin = data_.get() + start_;
    const std::size_t unscanned = end_ - start_ - scanned;
    const char* nl = find_line_feed(begin + scanned, unscanned);
    if (nl) {
      const char* end = nl;
      if (end > begin && end[-1] == '\r') --end;
      line = std::string_view(begin, static_cast<std::size_t>(end - begin));
      start_ = static_cast<std::size_t>(nl - data_.get()) + 1;
      if (line.size() > kLongestRecord) fail(ErrorKind::record_too_long);
      return true;
    }
    scanned = end_ - start_;
    if (scanned > kLongestRecord) skip_long_line();
    if (!fill()) {  // fill() keeps start_ on the first unreturned byte
      if (start_ == end_) return false;
      line = std::string_view(data_.get() + start_, end_ - start_);
      start_ = end_;
      if (line.size() > kLongestRecord) fail(ErrorKind::record_too_long);
      return true;
    }
  }
}

}  // namespace recio

namespace recio {

std::size_t InputBuffer::read(char* out, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    if (start_ == end_ && !fill()) break;
    const std::size_t n = std::min(count - done, end_ - start_);
    if (out) std::memcpy(out + done, data_.get() + start_, n);
    start_ += n;
    done += n;
  }
  return done;
}

}  // namespace recio
