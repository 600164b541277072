// linefit: adds a column of random values to "Task1.dat" (abscissas to a
// new file, ordinates to an existing one), fits the least-squares line
// y = k*x + b through the pairs of "DataLine.dat", and lists the first
// value of every line of "Task1.dat".
//
//   TaskDat.dat: 2 / 0.5 / 0.5 / 0.25 / 0.25, DataLine.dat: 0 / 1 / 1 / 3 /
//   2 / 5 (one value a line), no Task1.dat; the console:
//   The file Task1.datis not exists...
//   -------------
//   k =        2.000000
//   b =        1.000000
//   -------------
//      5.000000E-01
//      5.000000E-01
//
// No divisor is tested: a file without a complete pair, or whose pairs
// share one abscissa, ends the run with the floating-point error report.
#include "recio/recio.hpp"
#include "task_file.hpp"

using namespace recio;
using task_file::fill_task_file;
using task_file::open_message;
using task_file::open_status;
using task_file::task_file_exists;
using task_file::task_file_name;

namespace {

// The program's arithmetic is its module's: expressions in double
// precision, rounded to single when stored.
using task_file::single;

single pair_x, pair_y;
single sum_x, sum_y, sum_xy, sum_xx;
integer pair_count;
single mean_x, mean_y;
single slope, intercept;
single listed_value;

// Reads "DataLine.dat" value by value, alternately abscissa and ordinate,
// and prints k and b. A value that is not a number ends the pairs like
// the end of the file does.
void fit_line() {
  open_unit(22, {.file = "DataLine.dat", .status = "OLD", .action = "read"}, iostat(open_status));
  if (open_status != 0) {
    write_list(star, "->", trim(open_message), "<-");
    stop_program("'DataLine.dat'file opening error...");
  }
  write_list(star, "-------------");
  sum_xy = 0.0;
  sum_x = 0.0;
  sum_y = 0.0;
  sum_xx = 0.0;
  for (;;) {
    read_list(22, pair_x, iostat(open_status));
    if (open_status != 0) break;
    read_list(22, pair_y, iostat(open_status));
    if (open_status != 0) break;
    sum_xy = sum_xy + pair_x * pair_y;
    sum_x = sum_x + pair_x;
    sum_y = sum_y + pair_y;
    sum_xx = sum_xx + pair_x * pair_x;
    pair_count = pair_count + 1;
  }
  mean_x = sum_x / pair_count;
  // The numerator takes the mean of y before it is rounded to single, and
  // b takes k before it is.
  const double mean_y_quotient = sum_y / pair_count;
  mean_y = mean_y_quotient;
  const double slope_quotient = (sum_xy - mean_y_quotient * sum_x) / (sum_xx - mean_x * sum_x);
  slope = slope_quotient;
  intercept = mean_y - slope_quotient * mean_x;
  write_list(star, "k = ", slope);
  write_list(star, "b = ", intercept);
  write_list(star, "-------------");
  close_unit(22, "keep");
}

// Lists "Task1.dat" one value a line: the first value of each record.
void show_task_file() {
  open_unit(22, {.file = task_file_name, .status = "OLD", .action = "read"}, iostat(open_status));
  if (open_status != 0) {
    write_list(star, "->", trim(open_message), "<-");
    stop_program("'Task1.dat'file opening error...");
  }
  for (;;) {
    read_list(22, listed_value, iostat(open_status));
    if (open_status != 0) break;
    write_list(star, listed_value);
  }
  close_unit(22, "keep");
}

void linefit() {
  if (task_file_exists()) {
    write_list(star, "The file is exists...");
    fill_task_file(1);
  }
  if (!task_file_exists()) {
    write_list(star, "The file ", trim(task_file_name), "is not exists...");
    fill_task_file(0);
  }
  fit_line();
  show_task_file();
  end_program();
}

}  // namespace

int main(int argc, char** argv) { return run_program(argc, argv, linefit); }
