// tanhcombo: F approximates the hyperbolic tangent as the quotient of two
// power series with fixed numbers of terms (sinh over cosh); the program
// prints F(0.5), reads y and prints
//   (1.7*F(0.25) + 2*F(y + 1)) / (6 - F(y^2 - 1)).
//
// F works in double precision throughout; the expression is evaluated in
// double precision and rounded to single once, when it is stored in res.
//
//   Input y=       <- 1
//   f(0.5)=  0.462117157260010
//   res =   0.3907362
#include "recio/recio.hpp"

using namespace recio;

namespace {

// sinh z / cosh z from 17 and 11 terms of their series. The working
// variables keep their values between calls, but every call sets them first.
double F(const double& z) {
  static double a, s, c;
  static integer k;

  a = z;
  s = a;
  k = 1;
  for (int pass = 0; pass < 16; ++pass) {
    a = (z * z / ((k * 2.0) * (k * 2.0 + 1.0))) * a;
    s = a + s;
    k = k + 1;
  }

  a = 1.0;
  c = a;
  k = 1;
  for (int pass = 0; pass < 10; ++pass) {
    a = (z * z / ((k * 2.0) * (k * 2.0 - 1.0))) * a;
    c = a + c;
    k = k + 1;
  }
  return s / c;
}

// Real expressions carry 53-bit intermediates; a value is rounded to single
// when it is stored.
using single = recio::evaluated_in_double::single;

// Main program TASK1; its variables live for the whole run.
single y, res;

void TASK1() {
  write_list(star, "Input y=");
  read_list(star, y);
  write_list(star, "f(0.5)=", F(0.5));

  // The factor 1.7 is a single constant and enters with its single value.
  double t = F(0.25) * static_cast<double>(1.7f);
  const double u = y + 1.0;
  t = F(u) * 2.0 + t;
  const double v = y * y - 1.0;
  res = t / (6.0 - F(v));
  write_list(star, "res = ", res);
  end_program();
}

}  // namespace

int main(int argc, char** argv) { return run_program(argc, argv, TASK1); }
