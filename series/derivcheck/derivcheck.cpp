// derivcheck: the derivative of f(x) = x^2 - e^x at x = 1 by difference
// quotients with a shrinking step (module NDERIVE), beside the analytical
// value 2x - e^x. f pauses on every call, so the user answers one pause
// prompt per evaluation: 18 for forward differences, 12 for the centred
// scheme. Values are computed in double precision and printed as single.
//
//   (18 pause prompts, each answered by an empty line)
//
//   Numerical Value  -0.7182819
//   Analitical Value  -0.7182818
//   Absolute Error   4.9961113E-08
//   Rerative Error  -6.9556421E-08
//
//   (12 pause prompts)
//   Next form for invoke:  -0.7182818
#include <cmath>

#include "recio/recio.hpp"
#include "nderive.hpp"

using namespace recio;
using NDERIVE::D;

namespace {

// f(x) = x^2 - e^x; waits for the user on every call.
double FUN(double x) {
  const double value = x * x - std::exp(x);
  pause_program();
  return value;
}

// Main program TASKDERIVMAIN; its variables live for the whole run.
double x, numerical, analytical;

void TASKDERIVMAIN() {
  x = 1.0;
  numerical = D(FUN, x);
  analytical = x * 2.0 - std::exp(x);

  write_list(star);
  write_list(star, "Numerical Value ", static_cast<single>(numerical));
  write_list(star, "Analitical Value ", static_cast<single>(analytical));
  write_list(star, "Absolute Error ", static_cast<single>(std::fabs(numerical - analytical)));
  write_list(star, "Rerative Error ", static_cast<single>(std::fabs(numerical - analytical) / analytical));
  write_list(star);
  write_list(star, "Next form for invoke: ", static_cast<single>(D(FUN, x, {.scheme = NDERIVE::DER3PTCENTER})));
  end_program();
}

}  // namespace

int main(int argc, char** argv) { return run_program(argc, argv, TASKDERIVMAIN); }
