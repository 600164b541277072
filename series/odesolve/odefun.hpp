// Module ODEFUN: the right-hand side of y' = y - t^2 + 1.
#pragma once

inline double ODE(const double& t, const double& y) { return (y - t * t) + 1; }
