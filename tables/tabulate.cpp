// tabulate-amber, tabulate-slate, tabulate-slate2: the table driver, one
// source built with three variants of the task-file module. It announces
// whether "Task1.dat" is created or added to, then has the module fill it.
//
//   tabulate-slate, Task1.ini holding 3 and 0.5, no Task1.dat; the console:
//   The file creation...
//      0.000000E+00
//      5.000000E-01
//      4.794255E-01
//          1.000000
//      8.414710E-01
//          1.500000
//
// A second run shows "The adding data to existing file..." and the same
// six lines, and appends the same three records.
#include "recio/recio.hpp"
#include "task_file.hpp"

using namespace recio;
using task_file::fill_task_file;
using task_file::task_file_exists;

namespace {

void tabulate() {
  integer op_code;
  if (task_file_exists()) {
    write_list(star, "The adding data to existing file...");
    op_code = 1;
  } else {
    write_list(star, "The file creation...");
    op_code = 0;
  }
  fill_task_file(op_code);
  end_program();
}

}  // namespace

int main(int argc, char** argv) { return run_program(argc, argv, tabulate); }
