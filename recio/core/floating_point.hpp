// The floating-point environment of a run. A dialect may arm traps for the
// program's own arithmetic (invalid, divide by zero, overflow); the layer's
// own work runs with them paused, so that only the program's arithmetic
// can trip them, never formatting or reading a number.
#pragma once

namespace recio {

// Arms the traps for the given exceptions (FE_* flags) from now on.
void arm_floating_point_traps(int excepts);

namespace detail {
extern int armed_traps;   // the exceptions the program runs with trapped
extern int pause_depth;   // how many TrapsPaused are alive
void pause_traps();       // disarms every trap
void resume_traps();      // clears the flags the layer raised and arms the traps again
}  // namespace detail

// While a TrapsPaused lives, no trap is armed; when the outermost one ends,
// the flags the layer raised are cleared and the traps are armed again.
// Statements open one on entry, so it costs only a count when no trap is armed.
class TrapsPaused {
 public:
  TrapsPaused() {
    if (detail::pause_depth++ == 0 && detail::armed_traps != 0) detail::pause_traps();
  }
  ~TrapsPaused() {
    if (--detail::pause_depth == 0 && detail::armed_traps != 0) detail::resume_traps();
  }
  TrapsPaused(const TrapsPaused&) = delete;
  TrapsPaused& operator=(const TrapsPaused&) = delete;
};

}  // namespace recio
