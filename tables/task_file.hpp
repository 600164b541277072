// The task-file module: tells whether the data file "Task1.dat" exists,
// reads the control file, and adds point_count records to "Task1.dat",
// creating it (code 0) or appending to it (code 1). One source serves the
// four deliverables; the variant header each compiles it with
// (variants/<deliverable>/task_file_variant.hpp) gives the control file,
// the table rule, the wording and the arithmetic of `single`.
//
// Units: 22 for the control file, 11 for "Task1.dat". Each point is one
// record "(ES13.6,4X,ES13.6)", ended by CR LF:
//
//   tabulate-slate, Task1.ini holding the lines 3 and 0.5, no Task1.dat:
//   fill_task_file(0) creates Task1.dat with
//      5.000000E-01     0.000000E+00
//      1.000000E+00     4.794255E-01
//      1.500000E+00     8.414710E-01
//   and echoes 0.000000E+00, 5.000000E-01, 4.794255E-01, 1.000000, ...
//   on the console, two lines a point.
//
// Every failure ends the program: a control file that cannot be opened
// (an arrow line, then the stop message), an unreadable control value (the
// dialect's report), a data file that cannot be created or appended to.
#pragma once

#include <string_view>

#include "recio/recio.hpp"
#include "task_file_variant.hpp"

namespace task_file {

using recio::integer;
using single = variant::single;

inline constexpr std::string_view task_file_name = "Task1.dat";

// Module state, zero at program start.
extern integer point_count;        // records to add: the first control value
extern single step;                // sine table: abscissa increment
extern single x_min, x_max;        // random tables: abscissa range
extern single y_min, y_max;        // random tables: ordinate range
extern single x, y;                // the point being written; x starts at 0.0
extern integer open_status;        // status of the last open
extern recio::character<80> open_message;  // why the control file could not be opened
extern integer value_mode;         // single column: the file-operation code

// True when "Task1.dat" exists.
bool task_file_exists();
// Fills the module variables from the control file.
void read_task_control();
// Reads the control file, then creates (0) or appends to (1) "Task1.dat"
// and adds point_count records by the variant's table rule.
void fill_task_file(const integer& op_code);

}  // namespace task_file
