// A numbered unit connected to a file: the connection plus the framing its
// form chose, text lines for a formatted unit and binary records for an
// unformatted one.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "core/binary_records.hpp"
#include "core/connection.hpp"
#include "core/error.hpp"
#include "core/text_records.hpp"

namespace recio {

class FileUnit {
 public:
  // Opens the file; throws IoFailure (file_not_found, file_exists, open_failed).
  FileUnit(const ConnectionSpec& spec, std::string_view line_end);
  FileUnit(const FileUnit&) = delete;
  FileUnit& operator=(const FileUnit&) = delete;

  const std::string& name() const { return connection_.name(); }
  Form form() const { return connection_.spec().form; }
  long records() const;
  bool same_file(const FileUnit& other) const { return connection_.same_file(other.connection_); }

  // The unit's records for a transfer of that direction and form; throws
  // IoFailure (form_mismatch, read_not_allowed, write_not_allowed).
  TextRecords& text(bool input) { return checked<TextRecords>(input); }
  BinaryRecords& binary(bool input) { return checked<BinaryRecords>(input); }

  // Ends what the records owe the file: a pending text record, the end mark
  // after binary records.
  void finish_records();
  // Writes out what is buffered.
  void flush() { connection_.flush(); }
  // Finishes the records and positions the unit before its first record.
  void rewind();
  // Finishes the records (unless the file goes), writes everything out and
  // disconnects; throws IoFailure if buffered data cannot be written (the
  // unit is disconnected all the same).
  void close(bool delete_file);

 private:
  template <class Records>
  Records& checked(bool input) {
    Records* records = std::get_if<Records>(&framing_);
    if (!records) fail(ErrorKind::form_mismatch);
    if (connection_.forbids(input)) fail(input ? ErrorKind::read_not_allowed : ErrorKind::write_not_allowed);
    return *records;
  }

  Connection connection_;
  std::variant<TextRecords, BinaryRecords> framing_;
};

}  // namespace recio
