// Module NDSOLVE: the Runge-Kutta-Fehlberg 4(5) integrator with an
// adaptive step.
//
// ODESOLVE(f, a, b, alpha, w_out, tol, h_max, h_min) integrates y' = f(t, y)
// from t = a, y = alpha up to t = b and stores the solution at b in w_out.
// A step is accepted when its error estimate per unit step is at most tol;
// the step then grows or shrinks by 0.84 (tol / r)^(1/4), within h_max.
// A step that would have to fall below h_min stops the program with
// "minimum h is exceeded".
#pragma once

using Rhs = double (*)(const double& t, const double& y);

void ODESOLVE(Rhs f, const double& a, const double& b, const double& alpha, double& w_out, const double& tol,
              const double& h_max, const double& h_min);
