// coshseries: the hyperbolic cosine summed by its power series,
// cosh x = 1 + x^2/2! + x^4/4! + ..., term by term until a term is smaller
// in magnitude than the tolerance, printed beside (e^x + e^-x)/2.
//
// Every expression is evaluated in double precision and rounded to single
// once, when it is stored.
//
//   Input x:          <- 1
//   Input Eps:        <- 0.000001
//   Res =    1.543081
//   (exp(x) + exp(-x))/2 =    1.543081
#include <cmath>

#include "recio/recio.hpp"

using namespace recio;

namespace {

// Real expressions carry 53-bit intermediates; a value is rounded to single
// when it is stored.
using single = recio::evaluated_in_double::single;

// Main program TASK3; its variables live for the whole run.
single x, eps, n, term, total, exp_plus, reference;

void TASK3() {
  write_list(star, "Input x: ");
  read_list(star, x);
  write_list(star, "Input Eps: ");
  read_list(star, eps);

  // The loop below ends only when a term falls below eps: it never does for
  // an eps that is not positive, for an x that is not a number, or once a
  // term overflows.
  if (!(eps > 0)) stop_program("Eps must be a positive number");
  if (std::isnan(x)) stop_program("x is not a number");

  n = 0.0f;
  term = 1.0f;
  total = term;
  while (!(std::fabs(term) < eps)) {
    n = n + 1.0;
    const double square = x * x;
    const double product = (2.0 * n - 1.0) * (2.0 * n);
    term = square / product * term;
    if (std::isinf(term)) stop_program("The series diverges: a term exceeds the real range");
    total = term + total;
  }

  write_list(star, "Res = ", total);
  exp_plus = std::exp(x);
  reference = (std::exp(-x) + exp_plus) / 2.0;
  write_list(star, "(exp(x) + exp(-x))/2 = ", reference);
  end_program();
}

}  // namespace

int main(int argc, char** argv) { return run_program(argc, argv, TASK3); }
