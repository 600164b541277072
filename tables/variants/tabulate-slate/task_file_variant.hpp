// The task-file module of tabulate-slate: a sine table from the two values
// of "Task1.ini" (the count and the step), the slate wording, and slate
// arithmetic: expressions in double precision, rounded to single when stored.
//
//   Task1.ini: 3 / 0.5 (one value a line): Task1.dat gets
//   " 5.000000E-01     0.000000E+00", " 1.000000E+00     4.794255E-01",
//   " 1.500000E+00     8.414710E-01", each ended by CR LF
#pragma once

#include "recio/recio.hpp"
#include "variant_choices.hpp"

namespace task_file::variant {

using single = recio::evaluated_in_double::single;

inline constexpr TableRule table_rule = TableRule::sine_table;
inline constexpr std::string_view control_file = "Task1.ini";
inline constexpr std::string_view control_status = "OLD";
inline constexpr std::string_view control_action = "read";
// The slate dialect supplies no message text for a failed open.
inline constexpr bool control_open_message = false;
inline constexpr StopMessages messages = slate_messages;

}  // namespace task_file::variant
