#include "core/edit.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "core/decimal.hpp"

namespace recio {
namespace {

// A double's exact decimal expansion has at most this many significant
// digits; digits asked for beyond them are zeros.
constexpr int kExactDigits = 767;

bool is_finite(double value) {
  // From the bits: a comparison would trap on a signalling NaN where the
  // dialect enables floating-point traps.
  return (std::bit_cast<std::uint64_t>(value) >> 52 & 0x7FF) != 0x7FF;
}

// A single as the double of the same value. Finite values and infinities
// convert exactly; a NaN is rebuilt from its bits, because a conversion
// would make a signalling NaN quiet.
double widen(single value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  if ((bits >> 23 & 0xFF) != 0xFF || (bits & 0x7FFFFF) == 0) return value;
  const std::uint64_t sign = std::uint64_t{bits >> 31} << 63;
  const std::uint64_t payload = std::uint64_t{bits & 0x7FFFFF} << 29;
  return std::bit_cast<double>(sign | 0x7FF0000000000000 | payload);
}

// Appends `text` right-justified in `width` columns, or asterisks when it
// does not fit.
void append_justified(std::string& out, std::string_view text, int width) {
  const auto w = static_cast<std::size_t>(width);
  if (text.size() > w) {
    out.append(w, '*');
    return;
  }
  out.append(w - text.size(), ' ');
  out.append(text);
}

// Appends |value| with `decimals` digits after the point from its first
// n.count significant digits; the positions beyond them are written as 0.
void append_fixed_digits(std::string& out, const Decimal& n, int decimals) {
  // Digit i stands for the position 10^(exponent - i).
  auto digit = [&](int i) { return i >= 0 && i < n.count ? n.digits[i] : '0'; };
  if (n.exponent < 0) out.push_back('0');
  for (int i = 0; i <= n.exponent; ++i) out.push_back(digit(i));
  out.push_back('.');
  for (int j = 1; j <= decimals; ++j) out.push_back(digit(n.exponent + j));
}

void edit_fixed(std::string& out, double value, int width, int decimals, int digit_limit,
                const FormattedRules& rules) {
  if (!is_finite(value)) {
    rules.non_finite(out, value, width);
    return;
  }
  const std::size_t start = out.size();
  bool limited = false;
  if (digit_limit > 0) {
    // The field shows the positions from the value's leading digit down to
    // 10^-d; when they are more than the limit, round at the limit instead.
    // (If that rounding carries into the next power of ten, both roundings
    // fall on the same position whenever the count is at the limit.)
    const Decimal n = to_significant(value, std::min(digit_limit, Decimal::kMaxDigits));
    limited = n.exponent + decimals + 1 > n.count;
    if (limited) append_fixed_digits(out, n, decimals);
  }
  if (!limited) append_fixed(out, value, decimals);
  const auto digits = out.size() - start;
  // A value that rounds to zero is written without its sign.
  const bool sign = std::signbit(value) && out.find_first_not_of("0.", start) != std::string::npos;
  const auto w = static_cast<std::size_t>(width);
  if (digits + sign > w) {
    out.resize(start);
    out.append(w, '*');
    return;
  }
  out.insert(start, w - digits, ' ');
  if (sign) out[start + w - digits - 1] = '-';
}

// Appends the ES field of a value whose first `significant` digits (more
// are written as zeros) and decimal exponent are given.
void put_scientific(std::string& out, bool sign, std::string_view digits, int exponent, int width, int decimals,
                    int significant) {
  // The exponent is written E+dd with two digits, +ddd without the letter
  // with three; more (which no double has) do not fit.
  const int magnitude = exponent < 0 ? -exponent : exponent;
  const std::size_t length = sign + 2 + static_cast<std::size_t>(decimals) + 4;
  const auto w = static_cast<std::size_t>(width);
  if (length > w || magnitude > 999) {
    out.append(w, '*');
    return;
  }
  // Built in a buffer on the stack, then appended at once.
  char field_buffer[64];
  std::string long_field;
  char* const field = w <= sizeof field_buffer ? field_buffer : (long_field.resize(w), long_field.data());
  char* p = std::fill_n(field, w - length, ' ');
  if (sign) *p++ = '-';
  *p++ = digits[0];
  *p++ = '.';
  p = std::copy(digits.begin() + 1, digits.end(), p);
  p = std::fill_n(p, decimals + 1 - significant, '0');
  if (magnitude < 100) *p++ = 'E';
  *p++ = exponent < 0 ? '-' : '+';
  if (magnitude >= 100) *p++ = static_cast<char>('0' + magnitude / 100);
  *p++ = static_cast<char>('0' + magnitude / 10 % 10);
  *p = static_cast<char>('0' + magnitude % 10);
  out.append(field, w);
}

void edit_scientific(std::string& out, double value, int width, int decimals, int digit_limit,
                     const FormattedRules& rules) {
  if (!is_finite(value)) {
    rules.non_finite(out, value, width);
    return;
  }
  int significant = decimals + 1;
  if (digit_limit > 0) significant = std::min(significant, digit_limit);
  significant = std::min(significant, kExactDigits);
  const bool sign = std::signbit(value) && value != 0;
  if (significant <= Decimal::kMaxDigits) {
    // Used where it was made: copying a Decimal just written digit by digit
    // would stall on its stores.
    const Decimal decimal = to_significant(value, significant);
    put_scientific(out, sign, decimal.view(), decimal.exponent, width, decimals, significant);
    return;
  }
  // More digits than a Decimal holds: to_chars writes d.ddd...e+xx.
  char buf[kExactDigits + 16];
  const auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, significant - 1);
  const char* e = std::find(buf, end, 'e');
  std::string digits(1, buf[0]);
  digits.append(buf + 2, static_cast<std::size_t>(e - (buf + 2)));
  int exponent = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
  put_scientific(out, sign, digits, exponent, width, decimals, significant);
}


}  // namespace

void edit_non_finite_words(std::string& out, double value, int width) {
  const bool nan = (std::bit_cast<std::uint64_t>(value) & 0x000FFFFFFFFFFFFF) != 0;
  append_justified(out, nan ? "NaN" : std::signbit(value) ? "-Infinity" : "Infinity", width);
}

void edit_a(std::string& out, std::string_view text, int width) {
  const auto w = static_cast<std::size_t>(width);
  if (w == 0) {
    out.append(text);
  } else if (w > text.size()) {
    out.append(w - text.size(), ' ');
    out.append(text);
  } else {
    out.append(text.substr(0, w));
  }
}

void edit_i(std::string& out, integer value, int width) {
  char buf[16];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  append_justified(out, std::string_view(buf, static_cast<std::size_t>(end - buf)), width);
}

void edit_f(std::string& out, single value, int width, int decimals, const FormattedRules& rules) {
  edit_fixed(out, widen(value), width, decimals, rules.single_digit_limit, rules);
}

void edit_f(std::string& out, double value, int width, int decimals, const FormattedRules& rules) {
  edit_fixed(out, value, width, decimals, rules.double_digit_limit, rules);
}

void edit_es(std::string& out, single value, int width, int decimals, const FormattedRules& rules) {
  edit_scientific(out, widen(value), width, decimals, rules.single_digit_limit, rules);
}

void edit_es(std::string& out, double value, int width, int decimals, const FormattedRules& rules) {
  edit_scientific(out, value, width, decimals, rules.double_digit_limit, rules);
}

}  // namespace recio
