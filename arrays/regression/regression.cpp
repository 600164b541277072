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
    sum_y = static_cast<single>(static_cast<double>(y) + sum_y);
    sum_x = static_cast<single>(static_cast<double>(x) + sum_x);
    sum_xy = static_cast<single>(static_cast<double>(y) * x + sum_xy);
    sum_xx = static_cast<single>(static_cast<double>(x) * x + sum_xx);
  }

  mean_y = static_cast<single>(static_cast<double>(sum_y) / n);
  mean_x = static_cast<single>(static_cast<double>(sum_x) / n);
  const double numerator = static_cast<double>(sum_xy) - static_cast<double>(mean_y) * sum_x;
  const double denominator = static_cast<double>(sum_xx) - static_cast<double>(mean_x) * sum_x;
  const double q = numerator / denominator;
  k = static_cast<single>(q);
  b = static_cast<single>(static_cast<double>(mean_y) - q * mean_x);

  write_list(star, "k=", k);
  write_list(star, "b=", b);
  end_program();
}

}  // namespace

int main(int argc, char** argv) { return run_program(argc, argv, regression); }
