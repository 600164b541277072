#include "amber/lagged_fibonacci.hpp"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

namespace recio::amber {
namespace {

constexpr int kLags = LaggedFibonacci::kLongLag;
constexpr int kShortOffset = LaggedFibonacci::kLongLag - LaggedFibonacci::kShortLag;  // 12
constexpr std::uint64_t kMask = LaggedFibonacci::kModulus - 1;

// The largest single below 1: what a value that rounds to 1 becomes.
constexpr float kBelowOne = 0x1.fffffep-1f;

// A polynomial of degree below 17 with coefficients modulo 2^46. Products
// are taken modulo 2^64 by unsigned wrap-around, which keeps them right
// modulo 2^46 since 2^46 divides 2^64; coefficients are masked at the end.
using Poly = std::array<std::uint64_t, kLags>;

// a * b modulo x^17 - x^12 - 1.
Poly multiply(const Poly& a, const Poly& b) {
  std::array<std::uint64_t, 2 * kLags - 1> product{};
  for (std::size_t i = 0; i < kLags; ++i) {
    if (a[i] == 0) continue;
    for (std::size_t j = 0; j < kLags; ++j) product[i + j] += a[i] * b[j];
  }
  // x^t = x^(t-5) + x^(t-17) for t >= 17, from the top down.
  for (std::size_t t = product.size() - 1; t >= kLags; --t) {
    product[t - LaggedFibonacci::kShortLag] += product[t];
    product[t - kLags] += product[t];
  }
  Poly r;
  for (std::size_t i = 0; i < kLags; ++i) r[i] = product[i] & kMask;
  return r;
}

// p * x modulo x^17 - x^12 - 1.
Poly times_x(const Poly& p) {
  Poly r;
  const std::uint64_t top = p[kLags - 1];
  for (std::size_t i = kLags - 1; i > 0; --i) r[i] = p[i - 1];
  r[0] = top;
  r[kShortOffset] = (r[kShortOffset] + top) & kMask;
  return r;
}

// x^k modulo x^17 - x^12 - 1.
Poly x_to_the(std::uint64_t k) {
  Poly result{};
  result[0] = 1;
  Poly power{};
  power[1] = 1;
  while (k != 0) {
    if (k & 1) result = multiply(result, power);
    k >>= 1;
    if (k != 0) power = multiply(power, power);
  }
  return result;
}

// 2^46 is the generator's residue 0.
std::uint64_t from_residue(std::uint64_t r) {
  r &= kMask;
  return r == 0 ? LaggedFibonacci::kModulus : r;
}

}  // namespace

const LaggedFibonacci::State& LaggedFibonacci::start_values() {
  static const State values = {
      21443106311501, 5197437683097,  3622043880426,  53312694480426, 54665542338115, 51292272760733,
      28013141389639, 6466909594288,  36631377956900, 45800305729322, 1486199964658,  1320339397524,
      42446291962239, 8221323655096,  1104293620992,  2988247604277,  1440485417884,
  };
  return values;
}

LaggedFibonacci::LaggedFibonacci() { restore(); }

LaggedFibonacci::LaggedFibonacci(const State& values) {
  for (std::size_t i = 0; i < kLags; ++i) ring_[i] = from_residue(values[i]);
}

void LaggedFibonacci::restore() {
  ring_ = start_values();
  oldest_ = 0;
}

std::uint64_t LaggedFibonacci::step() {
  const auto oldest = static_cast<std::size_t>(oldest_);
  std::uint64_t x = ring_[oldest] + ring_[(oldest + kShortOffset) % kLags];
  if (x > kModulus) x -= kModulus;
  ring_[oldest] = x;
  oldest_ = oldest_ + 1 == kLags ? 0 : oldest_ + 1;
  return x;
}

float LaggedFibonacci::next() {
  // X / 2^46 is exact in a double, so the single is rounded once.
  const auto value = static_cast<float>(static_cast<double>(step()) * 0x1p-46);
  return value < 1.0f ? value : kBelowOne;
}

void LaggedFibonacci::advance(std::uint64_t steps) {
  if (steps == 0) return;
  const State now = state();
  Poly c = x_to_the(steps);
  for (std::size_t j = 0; j < kLags; ++j) {
    // X(n - 17 + steps + j) from c = x^(steps + j) mod P.
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < kLags; ++i) sum += c[i] * now[i];
    ring_[j] = from_residue(sum);
    c = times_x(c);
  }
  oldest_ = 0;
}

LaggedFibonacci::State LaggedFibonacci::state() const {
  State ordered;
  for (std::size_t j = 0; j < kLags; ++j) ordered[j] = ring_[(static_cast<std::size_t>(oldest_) + j) % kLags];
  return ordered;
}

ReseedSources host_reseed_sources() {
  return {
      [] { return static_cast<std::int64_t>(std::time(nullptr)); },
      [](const char* name) -> const char* { return std::getenv(name); },
  };
}

Reseeder::Reseeder(ReseedSources sources) : sources_(std::move(sources)) {}

void Reseeder::reseed(LaggedFibonacci& generator) {
  generator.restore();
  const char* fixed = sources_.environment("STATIC_RANDOM_SEED");
  if (fixed != nullptr && std::strstr(fixed, "yes") != nullptr) return;
  if (!clock_steps_) clock_steps_ = static_cast<std::uint32_t>(sources_.calendar_seconds() & 0x7fffffff);
  generator.advance(*clock_steps_);
}

}  // namespace recio::amber
