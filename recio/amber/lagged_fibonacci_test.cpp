/*
 * Checks the amber lagged Fibonacci generator against hand-traced values and its rounding below 1.
 * It also checks that jumps by advance land where plain stepping does, and drives the reseed with
 * a fake clock and environment. Generators start from the start values or from a given State. Most
 * checks compare whole states, oldest first, so a jump must rebuild the ring and not only the next
 * value.
 */
#include "amber/lagged_fibonacci.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace recio::amber {
namespace {

using State = LaggedFibonacci::State;
constexpr std::uint64_t kTwo46 = LaggedFibonacci::kModulus;

TEST(LaggedFibonacci, FirstValuesFollowBothLags) {
  // X(17) = X(0) + X(12); X(22) = X(5) + X(17) is the first whose short lag
  // is itself a generated value.
  struct Expected {
    int n;
    std::uint64_t x;
    float value;
  } expected[] = {
      {17, 63889398273740, 0x1.d0db48p-1f},  // 0.9079230
      {18, 13418761338193, 0x1.868990p-3f},
      {22, 44812926856809, 0x1.460e94p-1f},
      {23, 41431902727832, 0x1.2d74eep-1f},
      {40, 15266819407396, 0x1.bc52acp-3f},
  };
  LaggedFibonacci stepping;
  LaggedFibonacci values;
  // n is the index of the X that the next step makes. Both generators move in lockstep up to each
  // expected index, and then one more step is compared.
  int n = 17;
  for (const Expected& e : expected) {
    for (; n < e.n; ++n) {
      stepping.step();
      values.next();
    }
    ++n;
    EXPECT_EQ(stepping.step(), e.x) << "X(" << e.n << ")";
    EXPECT_EQ(values.next(), e.value) << "X(" << e.n << ")";
  }
  EXPECT_NEAR(LaggedFibonacci().next(), 0.9079230, 5e-8);
}

TEST(LaggedFibonacci, ValuesThatRoundToOneStayBelowIt) {
  constexpr float kBelowOne = 0x1.fffffep-1f;
  struct Case {
    std::uint64_t oldest, short_lag;  // X(n-17) and X(n-5)
    float value;
  } cases[] = {
      {kTwo46 - 1, 1, kBelowOne},                    // X = 2^46: exactly 1
      {kTwo46 / 2, kTwo46 / 2 - 1, kBelowOne},       // 1 - 2^-46 rounds to 1
      {kTwo46, kTwo46, kBelowOne},                   // 2^47 less 2^46
      {kTwo46 - (1u << 23) - 1, 1, 0x1.fffffcp-1f},  // 1 - 2^-23, kept
      {1, 1, 0x1p-45f},
  };
  for (const Case& c : cases) {
    State values;
    values.fill(1);
    // In a fresh ring, index 0 is X(n-17) and index 12 is X(n-5), so these two make the first X;
    // the other fifteen values are 1. For example, 1 + 1 = 2, and 2 / 2^46 = 2^-45.
    values[0] = c.oldest;
    values[12] = c.short_lag;
    LaggedFibonacci g(values);
    const float value = g.next();
    EXPECT_EQ(value, c.value) << c.oldest << " + " << c.short_lag;
    EXPECT_LT(value, 1.0f);
  }
}

TEST(LaggedFibonacci, RestorePutsBackTheStartValues) {
  LaggedFibonacci g;
  const float first = g.next();
  g.advance(99);
  g.restore();
  EXPECT_EQ(g.state(), LaggedFibonacci::start_values());
  // restore also resets the oldest position, so the state compares equal and the first value
  // repeats.
  EXPECT_EQ(g.next(), first);
}

TEST(LaggedFibonacci, JumpLandsWhereSteppingLands) {
  // One generator steps on through the counts, a fresh one jumps to each;
  // a second pair starts off the start values, at a ring offset of 7.
  const std::uint64_t counts[] = {0, 1, 5, 12, 16, 17, 18, 34, 1000, 123457, 4'000'000, 30'000'000};
  for (const std::uint64_t offset : {std::uint64_t{0}, std::uint64_t{7}}) {
    LaggedFibonacci stepping;
    // Seven steps move the oldest position to 7. The jumping generator is built from the reordered
    // state, which checks that state() and the constructor agree on order.
    for (std::uint64_t i = 0; i < offset; ++i) stepping.step();
    const State from = stepping.state();
    std::uint64_t done = 0;
    for (const std::uint64_t count : counts) {
      for (; done < count; ++done) stepping.step();
      LaggedFibonacci jumping(from);
      jumping.advance(count);
      ASSERT_EQ(jumping.state(), stepping.state()) << "offset " << offset << ", " << count << " steps";
      // The copy keeps this check from moving the stepping generator on.
      EXPECT_EQ(jumping.next(), LaggedFibonacci(stepping).next());
    }
  }
}

TEST(LaggedFibonacci, JumpsCompose) {
  struct Case {
    std::uint64_t a, b;
  } cases[] = {
      {1'999'999'999, 1},
      {1'999'999'999, 123'456'789},
      {2'147'483'647, 2'147'483'647},          // two largest clock counts
      {1'800'000'000, 17},
      {std::uint64_t{1} << 63, (std::uint64_t{1} << 63) - 1},  // the largest count
  };
  for (const Case& c : cases) {
    LaggedFibonacci twice;
    twice.advance(c.a);
    twice.advance(c.b);
    LaggedFibonacci once;
    once.advance(c.a + c.b);
    EXPECT_EQ(twice.state(), once.state()) << c.a << " + " << c.b;
  }
  // A jump then steps is the longer jump.
  LaggedFibonacci jumped;
  jumped.advance(2'000'000'000);
  for (int i = 0; i < 40; ++i) jumped.step();
  LaggedFibonacci further;
  further.advance(2'000'000'040);
  EXPECT_EQ(jumped.state(), further.state());
}

TEST(LaggedFibonacci, ResidueZeroIsTwoToThe46) {
  // 2^46 + 2^46 less 2^46 is 2^46 again, stepped or jumped; never 0.
  State top;
  // Every sum is 2^47 less 2^46, that is 2^46 again, so no step and no jump changes the state.
  top.fill(kTwo46);
  LaggedFibonacci stepping(top);
  EXPECT_EQ(stepping.step(), kTwo46);
  LaggedFibonacci jumping(top);
  jumping.advance(1'000'003);
  EXPECT_EQ(jumping.state(), top);
}

// A clock that counts its readings and an environment of given variables.
struct FakeHost {
  std::int64_t seconds = 0;
  // Counts calls of the clock source, so a test can tell whether a reseed read it.
  int clock_reads = 0;
  std::map<std::string, std::string> variables;

  ReseedSources sources() {
    return {
        [this] {
          ++clock_reads;
          return seconds;
        },
        [this](const char* name) -> const char* {
          const auto found = variables.find(name);
          // An unset variable gives nullptr, as getenv does; the pointer stays valid while the map
          // is unchanged.
          return found == variables.end() ? nullptr : found->second.c_str();
        },
    };
  }
};

LaggedFibonacci advanced_by(std::uint64_t steps) {
  LaggedFibonacci g;
  g.advance(steps);
  return g;
}

TEST(Reseeder, AdvancesByTheClockUnlessAStaticSeedIsAsked) {
  struct Case {
    const char* what;
    std::int64_t seconds;
    std::optional<std::string> static_seed;
    State expected;
    int clock_reads;
  } cases[] = {
      {"clock", 1'700'000'000, std::nullopt, advanced_by(1'700'000'000).state(), 1},
      {"static seed", 1'700'000'000, "yes", LaggedFibonacci::start_values(), 0},
      {"static seed in a longer text", 1'700'000'000, "always yes", LaggedFibonacci::start_values(), 0},
      {"the text is case-sensitive", 1'700'000'000, "YES", advanced_by(1'700'000'000).state(), 1},
      {"other values", 1'700'000'000, "no", advanced_by(1'700'000'000).state(), 1},
      {"only 31 bits of the clock", (std::int64_t{1} << 31) + 5, std::nullopt, advanced_by(5).state(), 1},
      {"a clock before 1970", -1, std::nullopt, advanced_by(0x7fffffff).state(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeHost host;
    host.seconds = c.seconds;
    if (c.static_seed) host.variables["STATIC_RANDOM_SEED"] = *c.static_seed;
    Reseeder reseeder(host.sources());
    LaggedFibonacci g;
    // Three steps first, so the expected states show that the reseed restored the start values
    // before any advance.
    g.advance(3);
    reseeder.reseed(g);
    EXPECT_EQ(g.state(), c.expected);
    EXPECT_EQ(host.clock_reads, c.clock_reads);
  }
}

TEST(Reseeder, ALaterReseedRestartsTheSameSequence) {
  FakeHost host;
  host.seconds = 1'234'567;
  Reseeder reseeder(host.sources());
  LaggedFibonacci g;
  reseeder.reseed(g);
  const float first = g.next();
  const float second = g.next();
  host.seconds += 60;  // the clock has moved on, but is not read again
  // Only the first reseed reads the clock; this one restores the start values and advances by the
  // same count, so the first two values repeat.
  reseeder.reseed(g);
  EXPECT_EQ(g.next(), first);
  EXPECT_EQ(g.next(), second);
  EXPECT_EQ(host.clock_reads, 1);
}

}  // namespace
}  // namespace recio::amber
