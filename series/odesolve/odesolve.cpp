// odesolve: y' = y - t^2 + 1, y(0) = y0 on 0 <= t <= 2, integrated with
// the adaptive Runge-Kutta-Fehlberg step and tabulated every 0.1 beside
// the exact solution (t + 1)^2 + (y0 - 1) e^t, on the console and in the
// file "Result.dat" (unit 111).
//
//    Inut initial condition y(0):       Pos         Res         Err   <- 0.5 typed after the prompt
//        0.000000      0.500000      0.000000
//        0.100000      0.657415      0.000000
//   ...
//        2.000000      5.305472      0.000000
#include <cmath>

#include "ndsolve.hpp"
#include "odefun.hpp"
#include "recio/recio.hpp"

using namespace recio;

namespace {

// Problem data of TASK1; the step bounds are single literals.
const double t_start = 0.0;
const double t_end = 2.0;
double y0 = 0.5;
const double tol = 1e-5;
const double h_max = 0.05f;
const double h_min = 0.01f;
const double dt = 0.1;

// Set by OUTPUT: the exact solution at the row's abscissa.
double y_exact;

constexpr const char* kHeaderFormat = "(6X,A5,9X,A5,9X,A5)";
constexpr const char* kRowFormat = "(1X,F12.6,2X,F12.6,2X,F12.6,2X,F12.6)";

void GETDATA() {
  write_fmt(star, "(1X,A,$)", "Inut initial condition y(0): ");
  read_list(star, y0);
}

double SOLANALYT(const double& t) {
  const double square = (t + 1) * (t + 1);
  const double factor = y0 - 1;
  return std::exp(t) * factor + square;
}

void OUTPUT(const double& t, const double& w, integer mode) {
  if (mode == 0) {
    write_fmt(star, kHeaderFormat, "Pos", "Res", "Err");
    open_unit(111, {.file = "Result.dat", .status = "UNKNOWN"});
    write_fmt(111, kHeaderFormat, "Pos", "Res", "Err");
  } else if (mode == 1) {
    y_exact = SOLANALYT(t);
    write_fmt(star, kRowFormat, t, w, std::fabs(w - y_exact));
    write_fmt(111, kRowFormat, t, w, std::fabs(w - y_exact));
  } else {
    close_unit(111);
  }
}

// State of TASK1: the table abscissa and the numerical solution there.
double t, w;

void TASK1() {
  GETDATA();
  t = t_start;
  w = y0;
  OUTPUT(t, w, 0);
  OUTPUT(t, w, 1);
  while (t < t_end) {
    ODESOLVE(ODE, t, dt + t, w, w, tol, h_max, h_min);
    t = dt + t;
    OUTPUT(t, w, 1);
  }
  OUTPUT(t, w, 2);
  end_program();
}

}  // namespace

int main(int argc, char** argv) { return run_program(argc, argv, TASK1); }
