#include "task_file.hpp"

#include <cmath>

using namespace recio;

namespace task_file {

integer point_count;
single step;
single x_min, x_max;
single y_min, y_max;
single x, y;
integer open_status;
// Never assigned where the dialect supplies no message: it stays blank and
// the arrow line shows an empty field.
character<80> open_message;
integer value_mode;

namespace {

constexpr FormatText point_format = "(ES13.6,4X,ES13.6)";

// Adds one record to unit 11 by the variant's table rule.
void add_point() {
  if constexpr (variant::table_rule == TableRule::random_points) {
    const single r1 = random_uniform();
    x = (x_max - x_min) * r1 + x_min;
    const single r2 = random_uniform();
    y = (y_max - y_min) * r2 + y_min;
    write_fmt(11, point_format, x, y);
  } else if constexpr (variant::table_rule == TableRule::sine_table) {
    // The record pairs the abscissa after the step with the sine before it.
    y = std::sin(x);
    x = x + step;
    write_list(star, y);
    write_list(star, x);
    write_fmt(11, point_format, x, y);
  } else {
    const single r = random_uniform();
    if (value_mode == 0) {
      x = (x_max - x_min) * r + x_min;
      write_fmt(11, point_format, x);
    } else if (value_mode == 1) {
      y = (y_max - y_min) * r + y_min;
      write_fmt(11, point_format, y);
    }
  }
}

}  // namespace

bool task_file_exists() { return inquire_file(task_file_name); }

void read_task_control() {
  OpenSpec control{.file = variant::control_file, .status = variant::control_status, .action = variant::control_action};
  if constexpr (variant::control_open_message) control.iomsg = open_message.target();
  open_unit(22, control, iostat(open_status));
  if (open_status != 0) {
    write_list(star, "->", trim(open_message), "<-");
    stop_program(variant::messages.control_open);
  }
  // One statement a value: each value begins its own line.
  read_list(22, point_count);
  if constexpr (variant::table_rule == TableRule::sine_table) {
    read_list(22, step);
  } else {
    read_list(22, x_min);
    read_list(22, x_max);
    read_list(22, y_min);
    read_list(22, y_max);
  }
  close_unit(22, "keep");
}

void fill_task_file(const integer& op_code) {
  read_task_control();
  if (op_code == 0) {
    open_unit(11, {.file = task_file_name, .status = "NEW", .action = "write", .position = "rewind"},
              iostat(open_status));
  } else if (op_code == 1) {
    open_unit(11, {.file = task_file_name, .status = "OLD", .action = "write", .position = "append"},
              iostat(open_status));
  } else {
    stop_program(variant::messages.wrong_code);
  }
  if constexpr (variant::table_rule == TableRule::single_column) value_mode = op_code;
  if (open_status != 0) {
    stop_program(op_code == 0 ? variant::messages.create_open : variant::messages.append_open);
  }
  if constexpr (variant::table_rule != TableRule::sine_table) random_reseed();
  for (integer i = 1; i <= point_count; ++i) add_point();
  close_unit(11, "keep");
}

}  // namespace task_file
