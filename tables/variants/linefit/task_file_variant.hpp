// The task-file module of linefit: one column of random values from the
// five values of "TaskDat.dat" (abscissas when Task1.dat is created,
// ordinates when it is appended to), the slate wording, and slate
// arithmetic: expressions in double precision, rounded to single when stored.
//
//   TaskDat.dat: 1 / 0.5 / 0.5 / 0.25 / 0.25 (one value a line): a created
//   Task1.dat gets " 5.000000E-01" CR LF, an appended one " 2.500000E-01" CR LF
#pragma once

#include "recio/recio.hpp"
#include "variant_choices.hpp"

namespace task_file::variant {

using single = recio::evaluated_in_double::single;

inline constexpr TableRule table_rule = TableRule::single_column;
// Opened with neither status nor action: a missing file is created empty,
// and the first read of it meets the end of the file.
inline constexpr std::string_view control_file = "TaskDat.dat";
inline constexpr std::string_view control_status = {};
inline constexpr std::string_view control_action = {};
// The slate dialect supplies no message text for a failed open.
inline constexpr bool control_open_message = false;
inline constexpr StopMessages messages = slate_messages;

}  // namespace task_file::variant
