// The slate dialect: the console in carriage-control mode, its list-directed
// layout, files in plain mode with CR LF, file names from the command line
// or a prompt, the stop and error reports, and floating-point traps.
//
//   stop without text after one line:  "line\r\nStop - Program terminated.\r\n\r\n"
//   error report (standard error):     "\r\nrun-time error F6001: READ(CON)\r\n- end of file encountered\r\n"
//   math report (standard error):      "\r\nrun-time error M6103: MATH\r\n- floating-point error: divide by zero\r\n"
#pragma once

#include <memory>
#include <string>

#include "core/dialect.hpp"
#include "core/error.hpp"

namespace recio::slate {

// The slate dialect's object for a run.
std::unique_ptr<Dialect> make_dialect(Runtime& run);

// The report of a failed statement, as written to standard error.
std::string report_text(const IoError& error);
integer error_number(const IoError& error);

}  // namespace recio::slate
