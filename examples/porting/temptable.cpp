// temptable: a table of temperatures, Celsius beside Fahrenheit, written
// to the file "Temps.dat"; the console asks for the rows and says what was
// written.
//
// A record-based program ported onto the layer: each input or output
// statement of the original is one call, with its unit, its format and its
// items in the original order.
//
//   Rows, first Celsius and step:                          <- 5 -10 10
//   Rows written to Temps.dat:          5
//   Last row, Celsius and Fahrenheit:      30.000000       86.000000
//
//   Temps.dat:
//    Celsius  Fahrenheit
//      -10.0        14.0
//        0.0        32.0
//       10.0        50.0
//       20.0        68.0
//       30.0        86.0
#include "recio/recio.hpp"

using namespace recio;

namespace {

integer rows;
single first, step, celsius, fahrenheit;

void TEMPTABLE() {
  write_list(star, "Rows, first Celsius and step:");
  read_list(star, rows, first, step);
  if (rows < 1) stop_program("No rows to write");

  open_unit(12, {.file = "Temps.dat", .status = "UNKNOWN"});
  write_fmt(12, "(A8,2X,A10)", "Celsius", "Fahrenheit");
  for (integer row = 1; row <= rows; ++row) {
    celsius = first + static_cast<single>(row - 1) * step;
    fahrenheit = celsius * 1.8f + 32.0f;
    write_fmt(12, "(F8.1,2X,F10.1)", celsius, fahrenheit);
  }
  close_unit(12);

  write_list(star, "Rows written to Temps.dat:", rows);
  write_list(star, "Last row, Celsius and Fahrenheit:", celsius, fahrenheit);
  end_program();
}

}  // namespace

int main(int argc, char** argv) { return run_program(argc, argv, TEMPTABLE); }
