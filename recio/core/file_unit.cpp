/*
 * Implements a unit as one Connection plus a framing picked once from the connection's form:
 * binary records for an unformatted file, text lines ended by the given line end otherwise. Record
 * counts, finishing and rewinding go to whichever framing the variant holds, and closing finishes
 * the records before the connection closes.
 */
#include "core/file_unit.hpp"

namespace recio {
namespace {

std::variant<TextRecords, BinaryRecords> framing_for(Connection& connection, std::string_view line_end) {
  if (connection.spec().form == Form::unformatted) {
    return std::variant<TextRecords, BinaryRecords>(std::in_place_type<BinaryRecords>, connection);
  }
  return std::variant<TextRecords, BinaryRecords>(std::in_place_type<TextRecords>, connection, line_end);
}

}  // namespace

FileUnit::FileUnit(const ConnectionSpec& spec, std::string_view line_end)
    : connection_(spec), framing_(framing_for(connection_, line_end)) {}

long FileUnit::records() const {
  return std::visit([](const auto& records) { return records.records(); }, framing_);
}

void FileUnit::finish_records() {
  if (auto* text = std::get_if<TextRecords>(&framing_)) {
    text->end_pending();
  } else {
    std::get<BinaryRecords>(framing_).mark_end();
  }
}

// Finishing first puts a pending text record or the binary end mark into the file before the
// position moves back to the start.
void FileUnit::rewind() {
  finish_records();
  connection_.rewind();
  std::visit([](auto& records) { records.rewound(); }, framing_);
}

// Both steps run even when the first throws, so the unit is disconnected anyway; the first host
// error number found is the one reported. A file being deleted skips finishing its records.
void FileUnit::close(bool delete_file) {
  int error = 0;
  try {
    if (!delete_file) finish_records();
  } catch (const IoFailure& failure) {
    error = failure.os_error;
  }
  try {
    connection_.close(delete_file);
  } catch (const IoFailure& failure) {
    if (error == 0) error = failure.os_error;
  }
  if (error != 0) fail(ErrorKind::io_failed, error);
}

}  // namespace recio
