#include "core/floating_point.hpp"

#include <cfenv>
#include <ucontext.h>

namespace recio {
namespace {

#if defined(__x86_64__)
// The exception mask bits of MXCSR: invalid, denormal, divide by zero,
// overflow, underflow, precision.
constexpr unsigned kAllMasks = 0x1F80;
#endif

}  // namespace

namespace detail {

int armed_traps = 0;
int layer_depth = 0;
bool layer_masked_traps = false;

void rearm_traps() {
  std::feclearexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  feenableexcept(armed_traps);
}

#if !defined(__x86_64__)
// Elsewhere the layer keeps no register of its own: flags are not put back,
// and a trap of the layer's own operation ends the run like the program's.
unsigned read_control_status() { return 0; }
void write_control_status(unsigned) {}
#endif

}  // namespace detail

void arm_floating_point_traps(int excepts) {
  fedisableexcept(FE_ALL_EXCEPT);
  std::feclearexcept(FE_ALL_EXCEPT);
  detail::armed_traps = excepts;
  if (excepts != 0) feenableexcept(excepts);
}

bool absorb_layer_trap(void* context) {
  if (detail::layer_depth == 0 || context == nullptr) return false;
#if defined(__x86_64__)
  auto* interrupted = static_cast<ucontext_t*>(context);
  if (interrupted->uc_mcontext.fpregs == nullptr) return false;
  interrupted->uc_mcontext.fpregs->mxcsr |= kAllMasks;
  detail::layer_masked_traps = true;
  return true;
#else
  return false;
#endif
}

}  // namespace recio
