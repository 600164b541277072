// A numbered unit connected to a file: its connection specifiers, its
// position, and the buffered reading and writing of its records.
//
// Writing is sequential: the first record written at some position becomes
// the last of the file (the file is cut there), so rewriting a file from its
// first record leaves nothing of its old content, and "APPEND" keeps the old
// records and adds after them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/byte_streams.hpp"
#include "recio/open_spec.hpp"
#include "core/record_sink.hpp"
#include "core/record_source.hpp"
#include "recio/types.hpp"

namespace recio {

enum class Action { read, write, readwrite };
enum class Form { formatted, unformatted };

// Open specifiers after checking, with the dialect's defaults applied.
struct Connection {
  std::string name;        // trailing blanks removed; empty for a scratch file
  bool scratch = false;
  Form form = Form::formatted;
  bool action_given = false;
  Action action = Action::readwrite;
  enum class Status { old_file, new_file, scratch, unknown, replace } status = Status::unknown;
  bool append = false;
};

class FileUnit final : public RecordSink, public RecordSource {
 public:
  // Opens the file; throws IoFailure (file_not_found, file_exists, open_failed).
  FileUnit(const Connection& connection, std::string_view line_end);
  ~FileUnit() override;
  FileUnit(const FileUnit&) = delete;
  FileUnit& operator=(const FileUnit&) = delete;

  const std::string& name() const { return connection_.name; }
  Form form() const { return connection_.form; }
  long records() const { return records_; }
  bool same_file(const FileUnit& other) const { return device_ == other.device_ && inode_ == other.inode_; }

  // Checks a transfer against the connection (read_not_allowed, write_not_allowed, form_mismatch).
  void check_transfer(bool input, Form form) const {
    if (form != connection_.form || action_forbids(input)) refuse_transfer(input, form);
  }

  // RecordSink
  void put_record(std::string_view text, bool pending) override;
  void end_pending() override;
  // RecordSource
  bool next_record(std::string_view& record) override;

  // Ends a pending record and positions the unit before its first record.
  void rewind();
  // Writes out what is buffered.
  void flush();
  // Ends a pending record, writes everything out and disconnects; the file
  // is deleted when asked or when it is a scratch file. Throws IoFailure if
  // buffered data cannot be written (the file is still disconnected).
  void close(bool delete_file);

 private:
  bool action_forbids(bool input) const {
    return input ? connection_.action == Action::write : connection_.action == Action::read;
  }
  [[noreturn]] void refuse_transfer(bool input, Form form) const;
  void start_writing() {
    if (mode_ != Mode::writing) switch_to_writing();
  }
  void start_reading() {
    if (mode_ != Mode::reading) switch_to_reading();
  }
  void switch_to_writing();
  void switch_to_reading();

  Connection connection_;
  std::string line_end_;
  int fd_ = -1;
  std::uint64_t device_ = 0;
  std::uint64_t inode_ = 0;
  enum class Mode { idle, reading, writing } mode_ = Mode::idle;
  std::int64_t offset_ = 0;  // position while idle
  OutputBuffer writer_;
  LineReader reader_;
  bool pending_ = false;
  long records_ = 0;
};

// Parses and checks open specifiers against the unit's default status.
Connection make_connection(const OpenSpec& spec, std::string_view default_status_named,
                           std::string_view default_status_unnamed);

}  // namespace recio
