// Failures of layer statements. Each failure is detected by the core as an
// ErrorKind; the dialect turns it into its own error number, message text
// and report. A statement with a status result receives the number instead
// of a report.
#pragma once

#include <source_location>
#include <string>

#include "recio/types.hpp"

namespace recio {

enum class ErrorKind {
  end_of_file,           // the input ended before every target had a value
  list_unknown_token,    // a list-directed value that starts with a character no value starts with
  list_syntax,           // a list-directed value that is not of the target's form
  list_conversion,       // a value of valid form that the target's type cannot hold
  list_not_integer,      // a real number given to an integer target
  format_syntax,         // a format string that cannot be understood
  bad_specifier,         // an open, close or advance value that is not one of the known ones
  conflicting_specifiers,// specifiers that contradict each other (a named scratch file, ...)
  file_not_found,        // status OLD on a missing file
  file_exists,           // status NEW on an existing file
  file_name_missing,     // a blank file name where a name is needed
  open_failed,           // the host refused to open or create the file (errno says why)
  already_connected,     // the file is already connected to another unit
  not_connected,         // a transfer on a unit that no open connected
  read_not_allowed,      // a read on a connection opened for writing only
  write_not_allowed,     // a write on a connection opened for reading only
  form_mismatch,         // formatted transfer on an unformatted unit or the reverse
  io_failed,             // the host failed a read, write, seek or truncate (errno says why)
  record_too_long,       // an input record longer than the layer holds
  out_of_memory,         // memory the statement needed could not be had
  bad_file_mark,         // an unformatted file that does not start with its file mark
  damaged_record,        // an unformatted record whose markers disagree
  record_too_short,      // targets need more bytes than the unformatted record holds
  invalid_unit,          // a unit number that cannot be used
  edit_mismatch,         // an edit descriptor that does not fit its item (I with a real, ...)
  format_exhausted,      // items left over but the format has no data descriptor for them
};

enum class StatementKind {
  open, close, inquire, rewind,
  read_list, read_fmt, write_list, write_fmt, read_unf, write_unf,
  allocate, deallocate,
};

// What a report needs to know about the failure and its statement.
struct IoError {
  ErrorKind kind;
  int os_error = 0;            // errno of a host failure, 0 otherwise
  StatementKind statement = StatementKind::read_list;
  bool console = false;        // the statement used the default unit
  integer unit = 0;            // the unit number, when not the console
  bool input = false;          // the failing transfer was a read
  bool connected = false;      // the unit is connected (the console always is)
  std::string file_name;       // the connection's file, or the name a failed open was given
  bool unformatted = false;    // form of the connection
  long record = 0;             // records transferred on the unit so far (console: lines read)
  std::source_location where;  // the program statement
};

// Thrown inside the layer and caught at the statement boundary, where it
// becomes a status code or the dialect's report.
struct IoFailure {
  ErrorKind kind;
  int os_error = 0;
  std::string file_name;        // the name a failed open was given
  bool console_output = false;  // the console's output stream failed, whatever the statement
};

[[noreturn]] void fail(ErrorKind kind, int os_error = 0);

}  // namespace recio
