// The connection of a numbered unit to a file: the descriptor, the checked
// open specifiers, the position and the buffered bytes going in and out.
// What the bytes mean (text lines or binary records) is the framing's
// business (text_records.hpp, binary_records.hpp).
//
// Writing is sequential: the first byte written at some position ends the
// file there (the file is cut), so rewriting a file from its start leaves
// nothing of its old content, and "APPEND" keeps the old content and adds
// after it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/byte_streams.hpp"
#include "recio/open_spec.hpp"

namespace recio {

enum class Action { read, write, readwrite };
enum class Form { formatted, unformatted };

// Open specifiers after checking, with the dialect's defaults applied.
struct ConnectionSpec {
  std::string name;  // trailing blanks removed; empty for a scratch file
  bool scratch = false;
  Form form = Form::formatted;
  bool action_given = false;
  Action action = Action::readwrite;
  enum class Status { old_file, new_file, scratch, unknown, replace } status = Status::unknown;
  bool append = false;
};

// Parses and checks open specifiers against the dialect's default statuses;
// throws IoFailure (bad_specifier, conflicting_specifiers, file_name_missing).
ConnectionSpec parse_open_spec(const OpenSpec& spec, std::string_view default_status_named,
                               std::string_view default_status_unnamed);

class Connection {
 public:
  // Opens the file; throws IoFailure (file_not_found, file_exists, open_failed).
  explicit Connection(const ConnectionSpec& spec);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  const ConnectionSpec& spec() const { return spec_; }
  const std::string& name() const { return spec_.name; }
  bool same_file(const Connection& other) const { return device_ == other.device_ && inode_ == other.inode_; }
  // Whether the connection's action forbids a read (or a write).
  bool forbids(bool input) const {
    return input ? spec_.action == Action::write : spec_.action == Action::read;
  }

  bool writing() const { return mode_ == Mode::writing; }
  // Makes the connection ready to write at its position, cutting the file
  // there when it was not writing yet. True when that position is the start
  // of the file (nothing of it is left).
  bool start_writing() {
    if (mode_ == Mode::writing) return false;
    return switch_to_writing();
  }
  // Makes the connection ready to read from its position; what was being
  // written must be complete first (the caller ends its records).
  void start_reading() {
    if (mode_ != Mode::reading) switch_to_reading();
  }
  // The position in the file of the next byte read.
  std::int64_t read_offset() const { return reader_.offset(); }

  OutputBuffer& writer() { return writer_; }
  InputBuffer& reader() { return reader_; }

  // Before any transfer: moves the position one byte back when the byte
  // before it is `trailer` (appending goes in front of a file's end mark).
  void back_up_over(unsigned char trailer);
  // Positions the connection at the start of the file (what was written is
  // written out first).
  void rewind();
  // Writes out what is buffered.
  void flush();
  // Writes everything out and disconnects; the file is deleted when asked or
  // when it is a scratch file. Throws IoFailure if buffered data cannot be
  // written (the file is still disconnected).
  void close(bool delete_file);

 private:
  bool switch_to_writing();
  void switch_to_reading();
  // Ends the file where the bytes just written end, once after writing starts.
  void cut_after_flush();

  ConnectionSpec spec_;
  int fd_ = -1;
  std::uint64_t device_ = 0;
  std::uint64_t inode_ = 0;
  enum class Mode { idle, reading, writing } mode_ = Mode::idle;
  std::int64_t offset_ = 0;  // position while idle
  bool cut_pending_ = false;
  OutputBuffer writer_;
  InputBuffer reader_;
};

}  // namespace recio
