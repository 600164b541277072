// The floating-point environment of a run. A dialect may arm traps for the
// program's own arithmetic (invalid, divide by zero, overflow); the layer's
// own work runs with them paused, so that only the program's arithmetic
// can trip them, never formatting or reading a number.
#pragma once

namespace recio {

// Arms the traps for the given exceptions (FE_* flags) from now on.
void arm_floating_point_traps(int excepts);

// While a TrapsPaused lives, no trap is armed; when the outermost one ends,
// the flags the layer raised are cleared and the traps are armed again.
class TrapsPaused {
 public:
  TrapsPaused();
  ~TrapsPaused();
  TrapsPaused(const TrapsPaused&) = delete;
  TrapsPaused& operator=(const TrapsPaused&) = delete;
};

}  // namespace recio
