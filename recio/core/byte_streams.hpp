// Buffered byte streams over file descriptors: the console's standard
// streams and the files of numbered units both read and write through them.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace recio {

// Buffered writes to a descriptor, through a buffer of fixed size: bytes
// that do not fit go out first, and a block larger than the buffer goes
// straight to the descriptor. Failures of the host are thrown as IoFailure
// (io_failed with its errno).
//
//   out.write("abc");                  // copied into the buffer
//   char* p = out.room(6);             // 6 bytes to fill in place...
//   out.commit(p + 6);                 // ...now part of what is written
class OutputBuffer {
 public:
  static constexpr std::size_t kCapacity = std::size_t{1} << 16;

  explicit OutputBuffer(int fd = -1) : fd_(fd) {}
  void attach(int fd) { fd_ = fd; }
  // The buffer of the console's output: its failures say so (IoFailure::console_output).
  void mark_console() { console_ = true; }
  int fd() const { return fd_; }

  void write(std::string_view bytes) {
    if (bytes.empty()) return;  // before the first byte there is no buffer to copy into
    if (bytes.size() <= static_cast<std::size_t>(limit_ - end_)) {
      std::memcpy(end_, bytes.data(), bytes.size());
      end_ += bytes.size();
    } else {
      write_through(bytes);
    }
  }
  void write(char c) {
    if (end_ == limit_) make_room(1);
    *end_++ = c;
  }
  // Space for `count` bytes (at most kCapacity) at the end of what is
  // buffered, to be filled and then handed over with commit().
  char* room(std::size_t count) {
    if (count > static_cast<std::size_t>(limit_ - end_)) make_room(count);
    return end_;
  }
  void commit(char* end) { end_ = end; }

  bool empty() const { return end_ == begin_; }
  // Writes out everything buffered.
  void flush();
  // Forgets what is buffered without writing it.
  void discard() { end_ = begin_; }

 private:
  void make_room(std::size_t count);
  void write_through(std::string_view bytes);

  int fd_;
  bool console_ = false;
  std::unique_ptr<char[]> storage_;
  char* begin_ = nullptr;
  char* end_ = nullptr;
  char* limit_ = nullptr;
};

// Writes all bytes to a descriptor, retrying short writes; returns errno or 0.
int write_all(int fd, std::string_view bytes);

// Buffered reads of a descriptor, line by line or byte by byte. A line ends
// at a line feed; a carriage return right before it is dropped; a last line
// without a line feed is still a line. Failures of the host are thrown as
// IoFailure.
class InputBuffer {
 public:
  // The longest line held; a longer one is passed over and fails with
  // record_too_long, so that memory stays bounded whatever the input.
  static constexpr std::size_t kLongestRecord = std::size_t{1} << 20;

  explicit InputBuffer(int fd = -1) : fd_(fd) {}
  void attach(int fd) {
    fd_ = fd;
    forget();
  }

  // False at the end of the input. The line stays valid until the next call.
  bool next_line(std::string_view& line);
  // The next byte (0 to 255), or -1 at the end of the input.
  int get() {
    if (start_ == end_ && !fill()) return -1;
    return static_cast<unsigned char>(data_[start_++]);
  }
  // Copies the next `count` bytes to `out` (or skips them when `out` is
  // null); returns how many there were, fewer only at the end of the input.
  std::size_t read(char* out, std::size_t count);
  // The bytes read ahead and not returned yet (none before the first read).
  std::string_view buffered() const { return {data_.get() + start_, end_ - start_}; }
  // Passes over `count` of the buffered bytes.
  void skip(std::size_t count) { start_ += count; }
  // The byte offset, from where reading started, of the first byte not yet
  // returned in a line.
  std::int64_t offset() const { return base_ + static_cast<std::int64_t>(start_); }
  // Drops buffered bytes and restarts the offset count at `base` (after the
  // descriptor was repositioned there).
  void forget(std::int64_t base = 0) {
    start_ = end_ = 0;
    base_ = base;
    at_end_ = false;
  }

 private:
  bool fill();  // reads more bytes; false at the end of the input
  [[noreturn]] void skip_long_line();
  int fd_;
  // Bytes read ahead: [start_, end_) of data_ are not returned yet. The
  // buffer is allocated once and never cleared, only overwritten.
  std::unique_ptr<char[]> data_;
  std::size_t capacity_ = 0;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  std::int64_t base_ = 0;  // offset of data_[0]
  bool at_end_ = false;
};

}  // namespace recio
