// The amber random-number generator: an additive lagged Fibonacci
// generator with lags 17 and 5 on 46-bit fractions, and its reseed.
//
// The state is the last 17 values X, 0 < X <= 2^46. Each step makes
//   X(n) = X(n-17) + X(n-5), less 2^46 when the sum exceeds 2^46,
// that is X(n-17) + X(n-5) modulo 2^46, with 2^46 standing for residue 0.
// A value handed to the program is X(n) / 2^46 rounded to the nearest
// single; one that rounds to 1.0 is handed out as the largest single below 1.
//
//   LaggedFibonacci g;
//   g.next()        -> (21443106311501 + 42446291962239) / 2^46 = 0.907923 (nearest single)
//   g.advance(n)    -> the state that n calls of next() reach, at the cost of
//                      a few thousand multiplications whatever n is
//
// Jumping: the recurrence is linear modulo 2^46 with the characteristic
// polynomial P(x) = x^17 - x^12 - 1. If x^k = c0 + c1 x + ... + c16 x^16
// modulo P, then X(m + k) = c0 X(m) + c1 X(m + 1) + ... + c16 X(m + 16) for
// every m; x^k mod P comes from square-and-multiply on the bits of k.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace recio::amber {

class LaggedFibonacci {
 public:
  static constexpr int kLongLag = 17;
  static constexpr int kShortLag = 5;
  static constexpr std::uint64_t kModulus = std::uint64_t{1} << 46;

  // X(n-17) .. X(n-1), the oldest first.
  using State = std::array<std::uint64_t, kLongLag>;

  // The fixed start values X(0) .. X(16).
  static const State& start_values();

  LaggedFibonacci();
  // Starts from the given values, each in 1 .. 2^46.
  explicit LaggedFibonacci(const State& values);

  // Puts back the fixed start values.
  void restore();
  // Computes and returns the next X, in 1 .. 2^46.
  std::uint64_t step();
  // The next value in [0, 1): X / 2^46 rounded to single, below 1.
  float next();
  // Moves on by `steps` values as if step() were called that many times.
  void advance(std::uint64_t steps);

  State state() const;

 private:
  State ring_{};
  int oldest_ = 0;  // where X(n-17) is in ring_
};

// Where a reseed takes its facts from: the calendar time in seconds and
// the value of an environment variable (null when it is not set).
struct ReseedSources {
  std::function<std::int64_t()> calendar_seconds;
  std::function<const char*(const char* name)> environment;
};

// The clock and environment of the host.
ReseedSources host_reseed_sources();

// The amber reseed: restores the start values and, unless the environment
// variable STATIC_RANDOM_SEED contains "yes", advances by the calendar time
// in seconds taken as a non-negative 31-bit number. The clock is read at
// the first reseed that needs it; every later reseed of the run advances by
// the same count and so restarts the same sequence.
//
//   clock at 1700000000, STATIC_RANDOM_SEED unset:
//     reseed(g) -> g.restore(); g.advance(1700000000)
//   STATIC_RANDOM_SEED=yes:
//     reseed(g) -> g.restore()
class Reseeder {
 public:
  explicit Reseeder(ReseedSources sources = host_reseed_sources());
  void reseed(LaggedFibonacci& generator);

 private:
  ReseedSources sources_;
  std::optional<std::uint32_t> clock_steps_;
};

}  // namespace recio::amber
