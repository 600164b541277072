// Small pieces of record building that every dialect's layouts share. Each
// put_ function writes at p, in a record built in place, and returns the end
// of what it wrote.
//
//   put_blanks(p, 3)                          -> "   "
//   put_right_justified(p, "-5", 4)           -> "  -5"
//   exponent_text(-3, 2)                      -> "E-03"
//   non_finite_word(-INFINITY)                -> "-Infinity"
//   kCrLf                                     -> carriage return and line feed
#pragma once

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace recio {

// Carriage return and line feed, the line end of every dialect's records.
inline constexpr std::string_view kCrLf = "\r\n";

inline char* put_blanks(char* p, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) *p++ = ' ';
  return p;
}

// The text right-justified in `width` columns (as it is when it is that
// wide already).
inline char* put_right_justified(char* p, std::string_view text, std::size_t width) {
  if (text.size() < width) p = put_blanks(p, width - text.size());
  return std::copy(text.begin(), text.end(), p);
}

// The word for a value that is not finite: "NaN", "Infinity" or
// "-Infinity". Told from the bits: a comparison would trap on a signalling
// NaN where the dialect enables floating-point traps.
inline std::string_view non_finite_word(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  if ((bits & 0x000FFFFFFFFFFFFF) != 0) return "NaN";
  return bits >> 63 ? "-Infinity" : "Infinity";
}

// The letter E, the exponent's sign and its digits, zero-filled to at least
// `digits` (up to 10) of them: at most 16 characters.
struct ExponentText {
  char text[16];
  std::size_t length = 0;
};
inline ExponentText exponent_text(int exponent, int digits) {
  ExponentText e;
  char* p = e.text;
  *p++ = 'E';
  *p++ = exponent < 0 ? '-' : '+';
  char buf[12];
  const long magnitude = exponent < 0 ? -static_cast<long>(exponent) : exponent;
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, magnitude);
  const auto length = static_cast<int>(end - buf);
  for (int i = length; i < std::min(digits, 10); ++i) *p++ = '0';
  p = std::copy(buf, end, p);
  e.length = static_cast<std::size_t>(p - e.text);
  return e;
}

}  // namespace recio
