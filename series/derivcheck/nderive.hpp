// Module NDERIVE: the derivative of a function at a point by difference
// quotients with a step that shrinks tenfold until the estimates settle.
//
//   double g(double x) { return x * x; }
//   double slope = NDERIVE::D(g, 3.0);                                  // forward differences
//   double other = NDERIVE::D(g, 3.0, {.scheme = NDERIVE::DER3PTCENTER});
//
// Every scheme takes the point x, the step h and the function f, and returns
// an estimate of f'(x). The order in which a scheme calls f is part of its
// behaviour: a function that pauses shows its calls to the user.
#pragma once

#include <optional>

#include "recio/types.hpp"

namespace NDERIVE {

using Function = double (*)(double x);
using Scheme = double (*)(double x, double h, Function f);

// The optional arguments of D, each given or left out on its own.
struct Optional {
  std::optional<double> tol = std::nullopt;           // stopping tolerance; 1e-7 when absent
  Scheme scheme = nullptr;                            // difference scheme; forward differences when absent
  std::optional<recio::single> limit = std::nullopt;  // step limit, truncated toward zero; 100 when absent
};

// The derivative of f at x. Ends the program with "ERROR!!! Too Many Steps in
// D calculation" when the refinement passes exceed the step limit.
double D(Function f, double x, const Optional& optional = {});

// (f(x+h) - f(x-h)) / (2h); calls f(x-h), f(x+h).
double DER3PTCENTER(double x, double h, Function f);
// (3f(x) - 4f(x-h) + f(x-2h)) / (2h); calls f(x), f(x-2h), f(x-h).
double DER3PTBACKWARD(double x, double h, Function f);
// (-3f(x) + 4f(x+h) - f(x+2h)) / (2h); calls f(x), f(x+h), f(x+2h).
double DER3PTFORWARD(double x, double h, Function f);
// (25f(x) - 48f(x-h) + 36f(x-2h) - 16f(x-3h) + 3f(x-4h)) / (12h);
// calls f(x), f(x-4h), f(x-3h), f(x-2h), f(x-h).
double DER5PTBACKWARD(double x, double h, Function f);
// (-25f(x) + 48f(x+h) - 36f(x+2h) + 16f(x+3h) - 3f(x+4h)) / (12h);
// calls f(x), f(x+h), f(x+2h), f(x+3h), f(x+4h).
double DER5PTFORWARD(double x, double h, Function f);
// (f(x-2h) - 8f(x-h) + 8f(x+h) - f(x+2h)) / (12h);
// calls f(x-2h), f(x-h), f(x+h), f(x+2h).
double DER5PTCENTR(double x, double h, Function f);

}  // namespace NDERIVE
