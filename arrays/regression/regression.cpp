// regression: the least-squares straight line y = k*x + b through points
// typed at the console.
//
// Every expression is evaluated in double precision and rounded to single
// when stored: each running sum after every addition; b is computed from
// the quotient for k before that quotient is rounded.
//
//   Enter number of points   <- 2
//   x_____y
//                            <- 0 1
//                            <- 1 3
//   k=       2.000000
//   b=       1.000000
//
// No divisor is tested: no points, or points that fix no line, end the run
// with the floating-point error report.
#include "recio/recio.hpp"

using namespace recio;

namespace {

// Real expressions carry 53-bit intermediates; a value is rounded to single
// when it is stored.
using single = recio::evaluated_in_double::single;

integer n;
single x, y;
single sum_y, sum_x, sum_xy, sum_xx;
single mean_y, mean_x;
single k, b;

void regression() {
  write_list(star, "Enter number of points");
  read_list(star, n);
  write_list(star, "x_____y");
  write_list(star, "      ");

  sum_y = 0;
  sum_x = 0;
  sum_xy = 0;
  sum_xx = 0;
  for (integer i = 1; i <= n; ++i) {
    read_list(star, x, y);
    sum_y = y + sum_y;
    sum_x = x + sum_x;
    sum_xy = y * x + sum_xy;
    sum_xx = x * x + sum_xx;
  }

  mean_y = sum_y / n;
  mean_x = sum_x / n;
  const double numerator = sum_xy - mean_y * sum_x;
  const double denominator = sum_xx - mean_x * sum_x;
  const double q = numerator / denominator;
  k = q;
  b = mean_y - q * mean_x;

  write_list(star, "k=", k);
  write_list(star, "b=", b);
  end_program();
}

}  // namespace

int main(int argc, char** argv) { return run_program(argc, argv, regression); }
