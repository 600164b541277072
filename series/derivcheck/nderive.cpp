#include "nderive.hpp"

#include <cmath>

#include "recio/recio.hpp"

namespace NDERIVE {
namespace {

using recio::integer;
using recio::logical;
using recio::single;

// The default scheme of D: (f(x+h) - f(x)) / h; calls f(x+h), f(x).
double DERDET(double x, double h, Function f) {
  const double t = f(h + x);
  return (t - f(x)) / h;
}

// D's working values; they persist between calls and every call sets them.
double h, tol;
integer limit;
double d1, d2, d3;
integer steps;
logical converged;

// The step limit truncated toward zero. A limit that no integer can hold
// cannot bound the passes, so the run ends instead.
integer truncated_limit(single given) {
  if (!(given >= -2147483648.0f && given < 2147483648.0f)) {
    recio::stop_program("ERROR!!! Step limit of D is not an integer number");
  }
  return static_cast<integer>(given);
}

}  // namespace

double D(Function f, double x, const Optional& optional) {
  tol = optional.tol ? *optional.tol : 1.0e-7;
  limit = optional.limit ? truncated_limit(*optional.limit) : 100;
  const Scheme scheme = optional.scheme ? optional.scheme : DERDET;

  h = x * 0.1;
  d1 = scheme(x, h, f);
  h = h * 0.1;
  d2 = scheme(x, h, f);
  steps = 0;
  for (;;) {
    h = h * 0.1;
    d3 = scheme(x, h, f);
    // Settled once the latest change is no smaller than the one before, or
    // the one before is already below the tolerance (false with a NaN).
    converged = std::fabs(d2 - d1) <= std::fabs(d3 - d2) || std::fabs(d2 - d1) < tol;
    // The limit wins over a pass that has just settled.
    if (steps > limit) recio::stop_program("ERROR!!! Too Many Steps in D calculation");
    steps = steps + 1;
    d1 = d2;
    d2 = d3;
    if (converged) return d2;
  }
}

double DER3PTCENTER(double x, double h, Function f) {
  const double t = -f(-h + x);
  return (f(h + x) + t) / (h * 2.0);
}

double DER3PTBACKWARD(double x, double h, Function f) {
  double t = f(x) * 3.0;
  t = f(-(2.0 * h) + x) + t;
  return (t - f(-h + x) * 4.0) / (h * 2.0);
}

double DER3PTFORWARD(double x, double h, Function f) {
  double t = f(x) * 3.0;
  t = t - f(h + x) * 4.0;
  return -((f(2.0 * h + x) + t) / (h * 2.0));
}

double DER5PTBACKWARD(double x, double h, Function f) {
  double t = f(x) * 25.0;
  t = f(-(4.0 * h) + x) * 3.0 + t;
  t = t - f(-(3.0 * h) + x) * 16.0;
  t = f(-(2.0 * h) + x) * 36.0 + t;
  return (t - f(-h + x) * 48.0) / (h * 12.0);
}

double DER5PTFORWARD(double x, double h, Function f) {
  double t = f(x) * 25.0;
  t = t - f(h + x) * 48.0;
  t = f(2.0 * h + x) * 36.0 + t;
  t = t - f(3.0 * h + x) * 16.0;
  return -((f(4.0 * h + x) * 3.0 + t) / (h * 12.0));
}

double DER5PTCENTR(double x, double h, Function f) {
  double t = f(-(2.0 * h) + x);
  t = t - f(-h + x) * 8.0;
  t = f(h + x) * 8.0 + t;
  return (t - f(2.0 * h + x)) / (h * 12.0);
}

}  // namespace NDERIVE
