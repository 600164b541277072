#include "ndsolve.hpp"

#include <cmath>

#include "recio/recio.hpp"

namespace {

// The integrator's state persists between calls; every call sets it first.
double t, w, h, k1, k2, k3, k4, k5, k6, r, delta;
bool running;

}  // namespace

void ODESOLVE(Rhs f, const double& a, const double& b, const double& alpha, double& w_out, const double& tol,
              const double& h_max, const double& h_min) {
  t = a;
  w = alpha;
  h = h_max;
  running = true;
  while (running) {
    k1 = f(t, w) * h;
    k2 = f(h * 0.25 + t, k1 * 0.25 + w) * h;
    k3 = f(h * 0.375 + t, k2 * 0.28125 + (k1 * 0.09375 + w)) * h;
    k4 = f(h * (12.0 / 13.0) + t, k3 * (7296.0 / 2197.0) + ((k1 * (1932.0 / 2197.0) + w) - k2 * (7200.0 / 2197.0))) * h;
    k5 = f(h + t, (k3 * (3680.0 / 513.0) + ((k1 * (439.0 / 216.0) + w) - k2 * 8)) - k4 * (845.0 / 4104.0)) * h;
    k6 = f(h * 0.5 + t,
           (k4 * (1859.0 / 4104.0) + ((k2 * 2 + (w - k1 * (8.0 / 27.0))) - k3 * (3544.0 / 2565.0))) - k5 * 0.275) *
         h;
    r = std::fabs(k6 * (2.0 / 55.0) + (k5 / 50 + ((k1 / 360 - k3 * (128.0 / 4275.0)) - k4 * (2197.0 / 75240.0)))) / h;
    // Once the solution leaves the range of reals, the error estimate is not
    // a number and no step would ever be taken or refused.
    if (std::isnan(r)) recio::stop_program("The solution exceeds the real range");
    if (r <= tol) {  // the step is accepted
      t = h + t;
      w = (k4 * (2197.0 / 4104.0) + (k3 * (1408.0 / 2565.0) + (k1 * (25.0 / 216.0) + w))) - k5 / 5;
    }
    delta = 0.84 * std::pow(tol / r, 0.25);
    if (delta <= 0.1) {
      h = h * static_cast<double>(0.1f);
    } else if (delta < 4) {
      h = h * delta;
    } else {  // also when r is 0 and delta infinite
      h = h * 4;
    }
    if (h > h_max) h = h_max;
    if (t >= b) {
      running = false;
    } else if (t + h > b) {
      h = b - t;
    } else if (h < h_min) {
      running = false;
      recio::stop_program("minimum h is exceeded");
    }
  }
  w_out = w;
}
