/*
 * Converts doubles to the decimal digits that number editing needs, by way of std::to_chars.
 */
#include "recio/decimal.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace recio {

Decimal to_significant(double value, int significant) {
  Decimal d;
  d.negative = std::signbit(value);
  char buf[Decimal::kMaxDigits + 16];
  const auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, significant - 1);
  // buf holds d[.ddd]e[+-]xx
  const char* p = buf;
  // Collects the digits without the point: 1234.5 with 3 significant digits prints "1.23e+03", so
  // the digits are "123" and the exponent is 3.
  for (; p != end && *p != 'e'; ++p)
    if (*p != '.') d.digits[d.count++] = *p;
  int exponent = 0;
  // Skips the 'e' and any '+', which from_chars does not accept.
  std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
  d.exponent = exponent;
  return d;
}

void append_fixed(std::string& out, double magnitude, int decimals) {
  // Room for the 309 integer digits of the largest double, the point and
  // the decimals.
  const std::size_t start = out.size();
  out.resize(start + 312 + static_cast<std::size_t>(decimals));
  const auto [end, ec] =
      std::to_chars(out.data() + start, out.data() + out.size(), std::fabs(magnitude), std::chars_format::fixed, decimals);
  out.resize(static_cast<std::size_t>(end - out.data()));
  // With no decimals the point is still written: 3.0 gives "3.".
  if (decimals == 0) out.push_back('.');
}

}  // namespace recio
