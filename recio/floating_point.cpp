#include "recio/floating_point.hpp"

#include <cfenv>

namespace recio {
namespace {

int armed = 0;   // the exceptions the program runs with trapped
int paused = 0;  // depth of TrapsPaused

}  // namespace

void arm_floating_point_traps(int excepts) {
  armed = excepts;
  std::feclearexcept(FE_ALL_EXCEPT);
  if (paused == 0) feenableexcept(armed);
}

TrapsPaused::TrapsPaused() {
  if (paused++ == 0 && armed != 0) fedisableexcept(FE_ALL_EXCEPT);
}

TrapsPaused::~TrapsPaused() {
  if (--paused == 0 && armed != 0) {
    std::feclearexcept(FE_ALL_EXCEPT);
    feenableexcept(armed);
  }
}

}  // namespace recio
