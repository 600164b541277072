// The task-file module of tabulate-slate2: random points from the five
// values of "Task1.ini", the slate wording, and slate arithmetic:
// expressions in double precision, rounded to single when stored.
//
//   Task1.ini: 2 / 0.5 / 0.5 / -1.0 / -1.0 (one value a line): Task1.dat
//   gets " 5.000000E-01    -1.000000E+00" CR LF twice
#pragma once

#include "recio/recio.hpp"
#include "variant_choices.hpp"

namespace task_file::variant {

using single = recio::evaluated_in_double::single;

inline constexpr TableRule table_rule = TableRule::random_points;
inline constexpr std::string_view control_file = "Task1.ini";
inline constexpr std::string_view control_status = "OLD";
inline constexpr std::string_view control_action = "read";
// The slate dialect supplies no message text for a failed open.
inline constexpr bool control_open_message = false;
inline constexpr StopMessages messages = slate_messages;

}  // namespace task_file::variant
