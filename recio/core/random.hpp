// The pseudo-random generator shared by the dialects that do not bring one
// of their own: uniform single values in [0, 1), a fixed sequence from the
// start of a run, a different one after each reseed from the clock.
#pragma once

#include <cstdint>

#include "core/dialect.hpp"

namespace recio {

class ClockSeededGenerator final : public RandomGenerator {
 public:
  // Seeds from the calendar time and the processor time used.
  void reseed() override;
  // 24 random bits scaled by 2^-24: exact in single precision and never 1.
  float next() override;


 private:
  std::uint64_t state_ = 0x2545F4914F6CDD1DULL;
};

}  // namespace recio
