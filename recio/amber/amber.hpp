// The amber dialect: no carriage control, every record ended by CR LF, its
// own list-directed layout and tokens, message texts in English or Japanese
// (LANG=japan), the run-time error report with its file and source lines,
// the stop banner, the pause, and the lagged Fibonacci generator.
//
//   stop without text:   "AMBER STOP\r\n" on standard error (nothing with NO_STOP_MESSAGE set)
//   stop with text:      the text and "\r\n" on standard error
//   report, exit 127:    "AMBER-F-217/formatted read/unit=5/attempt to read past end of file.\r\n"
//                        " File name = stdin     formatted, sequential access   record = 1\r\n"
//                        " In source file SourceFile1.cpp, at line number 12\r\n"
#pragma once

#include <memory>

#include "core/dialect.hpp"
#include "core/error.hpp"

namespace recio::amber {

// The amber dialect's object for a run.
std::unique_ptr<Dialect> make_dialect(Runtime& run);

// The amber number of a failure: the layer's own (201 to 255, 217 for the
// end of a file) or, for a failure of the host, its errno.
integer error_number(const IoError& error);

}  // namespace recio::amber
