// cosseries: two alternating series in x^2, each summed until its last term
// is smaller in magnitude than the tolerance: the cosine series
// 1 - x^2/2! + x^4/4! - ..., then the series with the terms
// (-1)^j (x/2)^(2j) / ((j+1)!)^2. Each sum is printed on its own line.
//
// Every expression is evaluated in double precision and rounded to single
// once, when it is stored; the denominators are formed in integer arithmetic.
//
//   Input x        <- 1
//   Input e        <- 0.000001
//   RES:  0.5403023
//   RES:  0.9392093
#include <cmath>

#include "recio/recio.hpp"

using namespace recio;

namespace {

// Real expressions carry 53-bit intermediates; a value is rounded to single
// when it is stored.
using single = recio::evaluated_in_double::single;

// Main program TASK8; its variables live for the whole run.
single x, eps, term, total, term2, total2;
integer n, m;

// Both loops end only when a term falls below eps. Once a term overflows,
// none ever will, so the run ends with this message instead.
void stop_if_diverged(single last_term) {
  if (std::isinf(last_term)) stop_program("The series diverges: a term exceeds the real range");
}

void TASK8() {
  write_list(star, "Input x ");
  read_list(star, x);
  write_list(star, "Input e ");
  read_list(star, eps);

  // No magnitude is below an eps that is not positive, and the terms of an x
  // that is not a number are not numbers either: neither loop would end.
  if (!(eps > 0)) stop_program("Eps must be a positive number");
  if (std::isnan(x)) stop_program("x is not a number");

  n = 0;
  term = 1.0f;
  total = term;
  while (!(std::fabs(term) < eps)) {
    n = n + 1;
    const integer k = ((2 * n - 1) * n) * 2;
    term = -((x * x / k) * term);
    stop_if_diverged(term);
    total = term + total;
  }
  write_list(star, "RES:", total);

  m = 1;
  term2 = 1.0f;
  total2 = term2;
  while (!(std::fabs(term2) < eps)) {
    m = m + 1;
    const integer k = m * m * 4;
    term2 = -((x * x / k) * term2);
    stop_if_diverged(term2);
    total2 = term2 + total2;
  }
  write_list(star, "RES:", total2);
  end_program();
}

}  // namespace

int main(int argc, char** argv) { return run_program(argc, argv, TASK8); }
