/*
 * Produces uniform single values from a SplitMix64 state: reseed() scrambles the calendar clock
 * with one SplitMix step and XORs in the process's processor time, and each next() advances that
 * state once.
 */
#include "core/random.hpp"

#include <ctime>

namespace recio {
namespace {

// SplitMix64: one 64-bit output per step, every seed a good one.
std::uint64_t split_mix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::uint64_t nanoseconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<std::uint64_t>(t.tv_sec) * 1'000'000'000ULL + static_cast<std::uint64_t>(t.tv_nsec);
}

}  // namespace

void ClockSeededGenerator::reseed() {
  std::uint64_t mix = nanoseconds(CLOCK_REALTIME);
  state_ = split_mix(mix) ^ nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
}

float ClockSeededGenerator::next() {
  // The shift keeps the top 24 of the 64 mixed bits.
  const std::uint64_t bits = split_mix(state_) >> 40;  // 24 bits
  return static_cast<float>(bits) * 0x1p-24f;
}

}  // namespace recio
