#include "core/decimal.hpp"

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
  for (; p != end && *p != 'e'; ++p)
    if (*p != '.') d.digits[d.count++] = *p;
  int exponent = 0;
  std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
  d.exponent = exponent;
  return d;
}

void append_fixed(std::string& out, double magnitude, int decimals) {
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
  const auto [end, ec] = std::to_chars(buf, buf + room, std::fabs(magnitude), std::chars_format::fixed, decimals);
  out.append(buf, end);
  if (decimals == 0) out.push_back('.');
}

}  // namespace recio
