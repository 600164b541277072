// Decimal digits of binary reals, exact and correctly rounded (ties to
// even), as std::to_chars gives them. Values whose exact scaling fits 128
// bits (every single of ordinary size, and doubles of a few significant
// digits) take an integer path several times faster than to_chars; the
// rest go through to_chars.
//
//   to_significant(1234.5, 3)  -> digits "123", exponent 3   (1.23E+03)
//   to_significant(0.0, 4)     -> digits "0000", exponent 0
//   append_fixed(out, 2.5, 3)  -> "2.500"
//   append_fixed(out, 7.0, 0)  -> "7."
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace recio {

struct Decimal {
  static constexpr int kMaxDigits = 40;
  bool negative = false;
  int exponent = 0;        // the value is d.ddd... times 10 to this power
  int count = 0;           // number of digits
  char digits[kMaxDigits];

  std::string_view view() const { return {digits, static_cast<std::size_t>(count)}; }
};

// A finite value rounded to `significant` digits (1..kMaxDigits).
Decimal to_significant(double value, int significant);

// The same digits as one integer, for a positive finite magnitude and up to
// 19 digits, when the exact integer path has them (every single does);
// nothing otherwise. The value is digits times 10^(exponent - significant + 1).
//   significant_digits(1234.5, 3)  -> {123, 3}
struct SignificantDigits {
  std::uint64_t digits;
  int exponent;
};
std::optional<SignificantDigits> significant_digits(double magnitude, int significant);

// |value| with exactly `decimals` digits after the point (ties to even),
// as its whole part and the fraction's digits, for up to 19 decimals when
// the exact integer path has it; nothing otherwise. put_fixed writes it
// ("2.500", "7.", "0.05") and returns the end: fields are written in
// place, their length known first.
//   fixed_digits(2.5, 3)   -> {whole 2, fraction 500, whole_length 1, decimals 3}
struct FixedDigits {
  std::uint64_t whole;
  std::uint64_t fraction;
  int whole_length;  // at least 1: "0.05"
  int decimals;
  std::size_t length() const { return static_cast<std::size_t>(whole_length + 1 + decimals); }
};
std::optional<FixedDigits> fixed_digits(double magnitude, int decimals);
char* put_fixed(char* p, const FixedDigits& fixed);

// Appends |value| (finite) with exactly `decimals` digits after the point;
// the point is written even when no digit follows it ("7.").
void append_fixed(std::string& out, double magnitude, int decimals);

// |value| times 10^scale, rounded to an integer (ties to even), when that is
// exact in 128-bit arithmetic and the result fits 64 bits; nothing otherwise.
std::optional<std::uint64_t> scaled_integer(double magnitude, int scale);

}  // namespace recio
