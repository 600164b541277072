// What one variant of the task-file module chooses, and the two wordings
// of its stop messages. Each deliverable's variant header
// (variants/<deliverable>/task_file_variant.hpp) picks a table rule, a
// control file with its open, a wording and the arithmetic of `single`;
// everything else of the module is shared.
//
//   tabulate-slate: sine_table, "Task1.ini" opened "OLD" for "read",
//   slate_messages, so a missing "Task1.ini" stops the run with
//   'Task1.ini'file opening error...
#pragma once

#include <string_view>

namespace task_file {

enum class TableRule {
  random_points,  // x and y drawn uniformly from the two control ranges
  sine_table,     // y = sin x with x stepping from 0.0, echoed on the console
  single_column,  // a created file gets abscissas, an appended one ordinates
};

// The texts of the module's stop_program calls.
struct StopMessages {
  std::string_view control_open;  // the control file cannot be opened
  std::string_view create_open;   // "Task1.dat" cannot be created
  std::string_view append_open;   // "Task1.dat" cannot be opened for appending
  std::string_view wrong_code;    // a file-operation code other than 0 and 1
};

inline constexpr StopMessages amber_messages{
    .control_open = "'Task.ini' file openning error...",
    .create_open = "'Task1.dat' file opening error...",
    .append_open = "'Task1.dat' file reading error...",
    .wrong_code = "Error! Wrong code of file operation...",
};

// linefit shares this wording, "Task1.ini" included, though its control
// file is "TaskDat.dat".
inline constexpr StopMessages slate_messages{
    .control_open = "'Task1.ini'file opening error...",
    .create_open = "'Task1.dat'file opening error...",
    .append_open = "'Task1.dat'file reopening error...",
    .wrong_code = "Error!!!Wrong code of file operation...",
};

}  // namespace task_file
