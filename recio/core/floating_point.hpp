// The floating-point environment of a run. A dialect may trap exceptions of
// the program's own arithmetic (invalid, divide by zero, overflow); the
// layer's own work must never end the run that way, and must leave the
// program's floating-point flags as it found them.
//
// The traps stay armed while the layer works, so a statement pays nothing
// for them: the layer only notes that it is inside (InsideLayer). Should an
// operation of the layer trap, the trap handler masks the traps for the
// rest of the statement and lets the operation finish with its default
// result (an infinity, a NaN); when the statement ends, the control and
// status register is put back as the statement found it, traps armed and
// flags unchanged.
//
//   arm_floating_point_traps(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
//   { InsideLayer inside; x = inf - inf; }   // no trap: x is a NaN, the flags are as before
//   y = 1.0 / zero;                          // the program's own: traps
#pragma once

#include "core/termination.hpp"

#if defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace recio {

// Arms the traps for the given exceptions (FE_* flags) from now on; 0
// disarms them all.
void arm_floating_point_traps(int excepts);

// The trap handler's question: an operation of the layer trapped. Masks
// the traps in the interrupted context (`context` is the handler's third
// argument) so that the operation finishes untrapped; false when the trap
// came from the program's own arithmetic, which ends the run.
bool absorb_layer_trap(void* context);

namespace detail {
extern int armed_traps;  // the exceptions the program runs with trapped
extern int layer_depth;  // how many InsideLayer are alive
extern bool layer_masked_traps;  // a trap of the layer's work masked the traps
void rearm_traps();              // arms the traps again, clearing what the masked trap raised
#if defined(__x86_64__)
// MXCSR: the SSE exception masks and flags.
inline unsigned read_control_status() { return _mm_getcsr(); }
inline void write_control_status(unsigned value) { _mm_setcsr(value); }
#else
unsigned read_control_status();
void write_control_status(unsigned value);
#endif
}  // namespace detail

// Marks the layer's own work. The outermost one keeps the control and status
// register as it was on entry and puts it back on exit: the flags the
// layer's work raised go, traps masked by a trap are armed again. (Putting
// it back costs less than reading it again to see whether it changed.)
class InsideLayer {
 public:
  // Work that does no floating-point arithmetic (binary records copy the
  // bits of reals) leaves the register alone and pays nothing for it.
  struct WithoutArithmetic {};
  explicit InsideLayer(WithoutArithmetic) : keeps_register_(false) { ++detail::layer_depth; }

  InsideLayer() {
    if (detail::layer_depth++ == 0 && detail::armed_traps != 0) saved_ = detail::read_control_status();
  }
  ~InsideLayer() {
    if (--detail::layer_depth != 0) return;
    if (detail::armed_traps != 0) {
      if (keeps_register_) {
        detail::write_control_status(saved_);
      } else if (detail::layer_masked_traps) {
        detail::rearm_traps();
      }
      detail::layer_masked_traps = false;
    }
    end_if_terminated();  // a signal that arrived during the statement ends the run now
  }
  InsideLayer(const InsideLayer&) = delete;
  InsideLayer& operator=(const InsideLayer&) = delete;

 private:
  bool keeps_register_ = true;
  unsigned saved_ = 0;
};

}  // namespace recio
