// The cobalt dialect: list-directed layout, console and file records ended
// by CR LF, the pause service, the stop and the run-time error report.
//
//   error report: "cobalt: severe (59): list-directed I/O syntax error, unit -4, file CONIN$"
//   pause prompt: "cobalt Pause - Enter command<CR> or <CR> to continue." and a line feed
#pragma once

#include <memory>
#include <string>

#include "core/dialect.hpp"

namespace recio::cobalt {

// The cobalt dialect's object for a run.
std::unique_ptr<Dialect> make_dialect(Runtime& run);

// The number and the first line of the report of a failure.
integer error_number(const IoError& error);
std::string report_line(const IoError& error);

}  // namespace recio::cobalt
