#include "core/decimal.hpp"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace recio {
namespace {

// 128-bit arithmetic, a compiler extension.
__extension__ typedef unsigned __int128 u128;

// 5^k for k = 0..55, every one below 2^128.
constexpr std::array<u128, 56> kPowersOfFive = [] {
  std::array<u128, 56> powers{};
  u128 p = 1;
  for (auto& power : powers) {
    power = p;
    p *= 5;
  }
  return powers;
}();

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t p = 1;
  for (auto& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();

int bit_length(u128 x) {
  const auto high = static_cast<std::uint64_t>(x >> 64);
  if (high != 0) return 64 + static_cast<int>(std::bit_width(high));
  return static_cast<int>(std::bit_width(static_cast<std::uint64_t>(x)));
}

// The value's truncated and rounded scalings, for choosing the scale.
struct Scaled {
  std::uint64_t truncated;
  std::uint64_t rounded;
};

// |value| = m * 2^q with m odd (m = 0 for zero).
struct Binary {
  std::uint64_t m;
  int q;
};

Binary decompose(double magnitude) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude) & ~(std::uint64_t{1} << 63);
  const int biased = static_cast<int>(bits >> 52);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int q;
  if (biased == 0) {
    if (m == 0) return {0, 0};
    q = -1074;
  } else {
    m |= std::uint64_t{1} << 52;
    q = biased - 1075;
  }
  const int zeros = std::countr_zero(m);  // m is not zero here
  return {m >> zeros, q + zeros};
}

// 1 when a truncated quotient rounds up (ties to even): the remainder above
// half the divisor, or at it with the quotient odd. Computed, not branched
// on: which way a digit rounds is as good as random.
template <class Unsigned>
std::uint64_t round_up(Unsigned remainder, Unsigned half, std::uint64_t truncated) {
  return static_cast<std::uint64_t>(remainder > half) |
         (static_cast<std::uint64_t>(remainder == half) & (truncated & 1));
}

// m * 2^q scaled by 10^scale; false when the exact computation does not fit
// 128 bits or the result 64.
bool scale_binary(const Binary& value, int scale, Scaled& result) {
  const std::uint64_t m = value.m;
  const int q = value.q;
  if (m == 0) {
    result = {0, 0};
    return true;
  }

  // The common case in 64 bits: a value of few significant bits (every
  // single has at most 24) scaled up by a small power of ten, then shifted
  // right: 5^scale * m fits 64 bits, and so does the shift.
  if (scale >= 0 && scale < 28) {
    const auto five = static_cast<std::uint64_t>(kPowersOfFive[static_cast<std::size_t>(scale)]);
    const int right = -(q + scale);
    const int product_bits = static_cast<int>(std::bit_width(m) + std::bit_width(five));
    if (right <= 0 && product_bits - right <= 64) {  // an integer: nothing to round
      const std::uint64_t n = (m * five) << -right;
      result = Scaled{n, n};
      return true;
    }
    if (right > 0 && right < 64 && product_bits <= 64) {
      const std::uint64_t n = m * five;
      const std::uint64_t truncated = n >> right;
      const std::uint64_t remainder = n & ((std::uint64_t{1} << right) - 1);
      const std::uint64_t half = std::uint64_t{1} << (right - 1);
      result = Scaled{truncated, truncated + round_up(remainder, half, truncated)};
      return true;
    }
  }

  u128 numerator = m;
  if (scale >= 0) {
    // value * 10^scale = m * 5^scale * 2^(q + scale)
    if (scale >= static_cast<int>(kPowersOfFive.size())) return false;
    const u128 five = kPowersOfFive[static_cast<std::size_t>(scale)];
    if (static_cast<int>(std::bit_width(m)) + bit_length(five) > 127) return false;
    numerator *= five;
    const int shift = q + scale;
    if (shift >= 0) {
      if (bit_length(numerator) + shift > 64) return false;
      const auto n = static_cast<std::uint64_t>(numerator << static_cast<unsigned>(shift));
      result = Scaled{n, n};
      return true;
    }
    const int right = -shift;
    if (right > 127) {  // below a half
      result = Scaled{0, 0};
      return true;
    }
    const u128 truncated = numerator >> static_cast<unsigned>(right);
    if ((truncated >> 64) != 0) return false;
    const u128 remainder = numerator - (truncated << static_cast<unsigned>(right));
    const u128 half = u128{1} << static_cast<unsigned>(right - 1);
    const auto low = static_cast<std::uint64_t>(truncated);
    if (low == UINT64_MAX) return false;  // rounding up would not fit
    result = Scaled{low, low + round_up(remainder, half, low)};
    return true;
  }
  // value / 10^t = m * 2^(q - t) / 5^t
  const int t = -scale;
  if (t >= static_cast<int>(kPowersOfFive.size())) return false;
  u128 divisor = kPowersOfFive[static_cast<std::size_t>(t)];
  const int shift = q - t;
  if (shift > 0) {
    if (bit_length(numerator) + shift > 127) return false;
    numerator <<= static_cast<unsigned>(shift);
  } else if (shift < 0) {
    if (bit_length(divisor) - shift > 127) {
      // The quotient is below a half: it rounds and truncates to zero.
      if (bit_length(numerator) + 1 < bit_length(divisor) - shift) {
        result = Scaled{0, 0};
        return true;
      }
      return false;
    }
    divisor <<= static_cast<unsigned>(-shift);
  }
  if ((numerator >> 64) == 0 && (divisor >> 63) == 0) {
    // Both fit 64 bits (a single up to 2^64, say): one 64-bit division.
    const auto n = static_cast<std::uint64_t>(numerator);
    const auto d = static_cast<std::uint64_t>(divisor);
    const std::uint64_t truncated = n / d;
    const std::uint64_t twice = (n - truncated * d) << 1;  // d < 2^63: no overflow
    result = Scaled{truncated, truncated + round_up(twice, d, truncated)};
    return true;
  }
  const u128 truncated = numerator / divisor;
  if ((truncated >> 64) != 0) return false;
  const u128 twice = (numerator - truncated * divisor) << 1;  // divisor < 2^127: no overflow
  auto rounded = static_cast<std::uint64_t>(truncated);
  if (twice > divisor || (twice == divisor && (rounded & 1) != 0)) {
    if (rounded == UINT64_MAX) return false;
    ++rounded;
  }
  result = Scaled{static_cast<std::uint64_t>(truncated), rounded};
  return true;
}

// |value| scaled by 10^scale; nothing when scale_binary cannot.
std::optional<Scaled> scale_exactly(double magnitude, int scale) {
  Scaled result;
  if (!scale_binary(decompose(magnitude), scale, result)) return std::nullopt;
  return result;
}

// "00" to "99".
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes the `count` decimal digits of n (zero-padded) at out, two at a time.
template <class Unsigned>
void put_digit_pairs(char* out, Unsigned n, int count) {
  int i = count;
  while (i >= 2) {
    const std::size_t pair = static_cast<std::size_t>(n % 100) * 2;
    n = static_cast<Unsigned>(n / 100);
    out[--i] = kDigitPairs[pair + 1];
    out[--i] = kDigitPairs[pair];
  }
  if (i == 1) out[0] = static_cast<char>('0' + n % 10);
}

void put_digits(char* out, std::uint64_t n, int count) {
  // Nine digits or so, the common case: 32-bit divisions are cheaper.
  if (n <= UINT32_MAX) {
    put_digit_pairs(out, static_cast<std::uint32_t>(n), count);
  } else {
    put_digit_pairs(out, n, count);
  }
}

int decimal_length(std::uint64_t n) {
  int length = 1;
  while (length < 20 && n >= kPowersOfTen[static_cast<std::size_t>(length)]) ++length;
  return length;
}

}  // namespace

std::optional<SignificantDigits> significant_digits(double magnitude, int significant) {
  if (significant > 19 || !(magnitude > 0)) return std::nullopt;
  // The decimal exponent estimated from the binary one: 10^(k-1) <= value < 10^k
  // with k off by at most one. 78913 / 2^18 is log10(2) to within 2^-20.
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>(bits >> 52);
  const int binary_exponent =
      biased != 0 ? biased - 1023 : -1023 - static_cast<int>(std::countl_zero(bits << 12));
  int k = ((binary_exponent * 78913) >> 18) + 1;
  const std::uint64_t low = kPowersOfTen[static_cast<std::size_t>(significant - 1)];
  const std::uint64_t high = low * 10;
  const Binary binary = decompose(magnitude);
  for (int attempt = 0; attempt < 3; ++attempt) {
    Scaled scaled;
    if (!scale_binary(binary, significant - k, scaled)) return std::nullopt;
    if (scaled.truncated < low) {
      --k;
      continue;
    }
    if (scaled.truncated >= high) {
      ++k;
      continue;
    }
    if (scaled.rounded == high) return SignificantDigits{low, k};  // the rounding carried into the next power of ten
    return SignificantDigits{scaled.rounded, k - 1};
  }
  return std::nullopt;
}

std::optional<std::uint64_t> scaled_integer(double magnitude, int scale) {
  const auto scaled = scale_exactly(std::fabs(magnitude), scale);
  if (!scaled) return std::nullopt;
  return scaled->rounded;
}

Decimal to_significant(double value, int significant) {
  Decimal d;
  d.negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  if (magnitude == 0) {
    for (int i = 0; i < significant; ++i) d.digits[i] = '0';
    d.count = significant;
    return d;
  }
  if (const auto exact = significant_digits(magnitude, significant)) {
    put_digits(d.digits, exact->digits, significant);
    d.count = significant;
    d.exponent = exact->exponent;
    return d;
  }
  char buf[Decimal::kMaxDigits + 16];
  const auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, significant - 1);
  // buf holds d[.ddd]e[+-]xx
  const char* p = buf;
  for (; p != end && *p != 'e'; ++p)
    if (*p != '.') d.digits[d.count++] = *p;
  int exponent = 0;
  std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
  d.exponent = exponent;
  return d;
}

std::optional<FixedDigits> fixed_digits(double magnitude, int decimals) {
  if (decimals < 0 || decimals > 19) return std::nullopt;
  const auto scaled = scale_exactly(std::fabs(magnitude), decimals);
  if (!scaled) return std::nullopt;
  const std::uint64_t unit = kPowersOfTen[static_cast<std::size_t>(decimals)];
  const std::uint64_t whole = scaled->rounded / unit;
  return FixedDigits{whole, scaled->rounded % unit, decimal_length(whole), decimals};
}

char* put_fixed(char* p, const FixedDigits& fixed) {
  put_digits(p, fixed.whole, fixed.whole_length);
  p += fixed.whole_length;
  *p++ = '.';
  put_digits(p, fixed.fraction, fixed.decimals);
  return p + fixed.decimals;
}

void append_fixed(std::string& out, double magnitude, int decimals) {
  magnitude = std::fabs(magnitude);
  if (const auto fixed = fixed_digits(magnitude, decimals)) {
    char buf[48];  // 20 digits, the point, 19 decimals
    out.append(buf, put_fixed(buf, *fixed));
    return;
  }
  // Room for the 309 integer digits of the largest double, the point and
  // the decimals; most fields fit the buffer on the stack.
  const std::size_t room = 312 + static_cast<std::size_t>(decimals);
  char local[400];
  std::string large;
  char* buf = local;
  if (room > sizeof local) {
    large.resize(room);
    buf = large.data();
  }
  const auto [end, ec] = std::to_chars(buf, buf + room, magnitude, std::chars_format::fixed, decimals);
  out.append(buf, end);
  if (decimals == 0) out.push_back('.');
}

}  // namespace recio
