// The task-file module of tabulate-amber: random points from the five
// values of "Task1.ini", the amber wording, and the amber arithmetic where
// every operation on singles is rounded to single.
//
//   Task1.ini: 1 / 0.0 / 2.0 / -1.0 / 1.0 (one value a line), generator at
//   its fixed start: Task1.dat gets " 1.815846E+00    -6.186159E-01" CR LF
#pragma once

#include "recio/recio.hpp"
#include "variant_choices.hpp"

namespace task_file::variant {

using single = recio::single;

inline constexpr TableRule table_rule = TableRule::random_points;
inline constexpr std::string_view control_file = "Task1.ini";
inline constexpr std::string_view control_status = "old";
inline constexpr std::string_view control_action = "read";
// The dialect tells why the open failed; the arrow line shows it.
inline constexpr bool control_open_message = true;
inline constexpr StopMessages messages = amber_messages;

}  // namespace task_file::variant
