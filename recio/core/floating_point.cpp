#include "core/floating_point.hpp"

#include <cfenv>

namespace recio {

namespace detail {

int armed_traps = 0;
int pause_depth = 0;

void pause_traps() { fedisableexcept(FE_ALL_EXCEPT); }

void resume_traps() {
  std::feclearexcept(FE_ALL_EXCEPT);
  feenableexcept(armed_traps);
}

}  // namespace detail

void arm_floating_point_traps(int excepts) {
  detail::armed_traps = excepts;
  std::feclearexcept(FE_ALL_EXCEPT);
  if (detail::pause_depth == 0) feenableexcept(excepts);
}

}  // namespace recio
