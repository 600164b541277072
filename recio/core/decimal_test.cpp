// The decimal digits of reals are exactly those of std::to_chars, whichever
// path computes them: checked over a large sample of singles and doubles,
// every significant-digit count the layouts use, and the values where
// rounding is hardest (powers of ten and their neighbours, exact ties).
#include "core/decimal.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace recio {
namespace {

// What to_chars gives: the digits and the exponent of d.ddd...e±x.
std::string reference_significant(double value, int significant) {
  char buf[64];
  const auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, significant - 1);
  std::string digits;
  const char* p = buf;
  for (; p != end && *p != 'e'; ++p)
    if (*p != '.') digits.push_back(*p);
  return digits + " e" + std::string(p + 1, static_cast<const char*>(end));
}

std::string ours_significant(double value, int significant) {
  const Decimal d = to_significant(value, significant);
  char exponent[16];
  const int e = std::abs(d.exponent);
  std::snprintf(exponent, sizeof exponent, "%c%02d", d.exponent < 0 ? '-' : '+', e);
  return std::string(d.view()) + " e" + exponent;
}

std::string reference_fixed(double value, int decimals) {
  char buf[400];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, decimals);
  std::string text(buf, end);
  if (decimals == 0) text.push_back('.');
  return text;
}

std::string ours_fixed(double value, int decimals) {
  std::string out;
  append_fixed(out, value, decimals);
  return out;
}

// Compares both conversions for one value; returns the number of mismatches.
int check(double value, int max_significant, int max_decimals) {
  int mismatches = 0;
  for (int n = 1; n <= max_significant; ++n) {
    if (ours_significant(value, n) != reference_significant(value, n)) {
      if (++mismatches < 5) ADD_FAILURE() << std::hexfloat << value << " to " << n << " digits: " << ours_significant(value, n)
                                          << " instead of " << reference_significant(value, n);
    }
  }
  if (std::fabs(value) < 1e18) {
    for (int d = 0; d <= max_decimals; ++d) {
      if (ours_fixed(value, d) != reference_fixed(value, d)) {
        if (++mismatches < 5) ADD_FAILURE() << std::hexfloat << value << " with " << d << " decimals: " << ours_fixed(value, d)
                                            << " instead of " << reference_fixed(value, d);
      }
    }
  }
  return mismatches;
}

TEST(Decimal, SinglesOfEveryMagnitude) {
  // Every 4099th bit pattern of the positive finite singles: all exponents,
  // a spread of mantissas.
  int mismatches = 0;
  for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 4099) {
    mismatches += check(std::bit_cast<float>(bits), 9, 9);
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(Decimal, DoublesOfEveryMagnitude) {
  std::mt19937_64 random(20261213);
  int mismatches = 0;
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t bits = random() & 0x7FFFFFFFFFFFFFFFull;
    if ((bits >> 52) == 0x7FF) continue;
    mismatches += check(std::bit_cast<double>(bits), i % 20 == 0 ? 19 : 17, 9);
  }
  // Doubles with few significant bits, as sums and products of short
  // decimals give them.
  for (int i = 0; i < 100000; ++i) {
    const double value = std::ldexp(static_cast<double>(random() >> 40), static_cast<int>(random() % 120) - 80);
    mismatches += check(value, 17, 12);
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(Decimal, PowersOfTenTheirNeighboursAndExactTies) {
  std::vector<double> values;
  for (int e = -45; e <= 38; ++e) {
    const float f = std::strtof(("1e" + std::to_string(e)).c_str(), nullptr);
    values.push_back(f);
    values.push_back(std::nextafter(f, 0.0f));
    values.push_back(std::nextafter(f, std::numeric_limits<float>::infinity()));
  }
  for (int e = -320; e <= 308; ++e) {
    const double d = std::strtod(("1e" + std::to_string(e)).c_str(), nullptr);
    values.push_back(d);
    values.push_back(std::nextafter(d, 0.0));
    values.push_back(std::nextafter(d, std::numeric_limits<double>::infinity()));
  }
  // m / 2^j: short binary fractions whose decimal expansions end in 5, so
  // that some digit count falls exactly half way.
  for (int m = 1; m <= 2048; m += 3) {
    for (int j = 0; j <= 40; ++j) values.push_back(std::ldexp(static_cast<double>(m), -j));
  }
  values.push_back(std::numeric_limits<float>::denorm_min());
  values.push_back(std::numeric_limits<float>::max());
  values.push_back(std::numeric_limits<double>::denorm_min());
  values.push_back(std::numeric_limits<double>::max());
  values.push_back(9999999.5);
  values.push_back(0.99999995);
  int mismatches = 0;
  for (double v : values) {
    mismatches += check(v, 19, 12);
    mismatches += check(-v, 9, 6);
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(Decimal, ScaledIntegers) {
  EXPECT_EQ(scaled_integer(2.5, 0), 2u);   // a tie goes to the even neighbour
  EXPECT_EQ(scaled_integer(3.5, 0), 4u);
  EXPECT_EQ(scaled_integer(0.125, 2), 12u);
  EXPECT_EQ(scaled_integer(1.5f, 6), 1500000u);
  EXPECT_EQ(scaled_integer(123456789.0, -2), 1234568u);
  EXPECT_EQ(scaled_integer(1e300, 0), std::nullopt);  // more than 64 bits
  // Whole results, nothing to round: up to 64 bits exactly, then nothing.
  EXPECT_EQ(scaled_integer(7.0, 3), 7000u);
  EXPECT_EQ(scaled_integer(1048576.0, 10), 10485760000000000u);
  EXPECT_EQ(scaled_integer(1099511627776.0, 7), 10995116277760000000u);
  EXPECT_EQ(scaled_integer(1099511627776.0, 8), std::nullopt);
}

TEST(Decimal, FixedDigitsWrittenInPlace) {
  struct Case {
    double magnitude;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {2.5, 3, "2.500"},
      {7.0, 0, "7."},
      {0.05, 2, "0.05"},
      {0.004, 2, "0.00"},
      {9.9996, 3, "10.000"},                     // the rounding carries into the whole part
      {0.1, 19, "0.1000000000000000056"},
      {1e19, 0, "10000000000000000000."},       // twenty whole digits
  };
  for (const Case& c : cases) {
    const auto fixed = fixed_digits(c.magnitude, c.decimals);
    ASSERT_TRUE(fixed.has_value()) << c.text;
    char buf[48];
    char* end = put_fixed(buf, *fixed);
    EXPECT_EQ(std::string(buf, end), c.text);
    EXPECT_EQ(fixed->length(), std::string(c.text).size());
  }
  EXPECT_EQ(fixed_digits(1.0, 20), std::nullopt);
  EXPECT_EQ(fixed_digits(1e300, 2), std::nullopt);  // more than 64 bits
}

TEST(Decimal, SignificantDigitsAsAnInteger) {
  struct Case {
    double magnitude;
    int significant;
    std::uint64_t digits;
    int exponent;
  };
  const Case cases[] = {
      {1234.5, 3, 123, 3},
      {9.9999999, 7, 1000000, 1},    // the rounding carries into the next power of ten
      {3.919f, 7, 3919000, 0},
      {0.001, 4, 1000, -3},
      {1e7, 7, 1000000, 7},
  };
  for (const Case& c : cases) {
    const auto n = significant_digits(c.magnitude, c.significant);
    ASSERT_TRUE(n.has_value()) << c.magnitude;
    EXPECT_EQ(n->digits, c.digits) << c.magnitude;
    EXPECT_EQ(n->exponent, c.exponent) << c.magnitude;
  }
  EXPECT_EQ(significant_digits(0.0, 7), std::nullopt);
  EXPECT_EQ(significant_digits(1.0, 20), std::nullopt);
}

}  // namespace
}  // namespace recio
