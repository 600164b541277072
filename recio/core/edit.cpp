#include "core/edit.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/decimal.hpp"
#include "core/fields.hpp"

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

char* put_asterisks(char* p, std::size_t width) { return std::fill_n(p, width, '*'); }

// Writes `text` right-justified in `width` columns, or asterisks when it
// does not fit.
char* put_justified(char* p, std::string_view text, std::size_t width) {
  if (text.size() > width) return put_asterisks(p, width);
  p = std::fill_n(p, width - text.size(), ' ');
  return std::copy(text.begin(), text.end(), p);
}

// The dialect's field for a value that is not finite, `width` characters.
char* put_non_finite(char* p, double value, std::size_t width, const FormattedRules& rules) {
  std::string field;
  rules.non_finite(field, value, static_cast<int>(width));
  field.resize(width, ' ');  // the dialects' editors fill their width; this only guards it
  return std::copy(field.begin(), field.end(), p);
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

// An F field: the `length` characters of digits that `put` writes, behind
// a minus when `sign`, right-justified in w; asterisks when they do not fit.
template <class Put>
char* put_fixed_digits(char* p, std::size_t length, bool sign, std::size_t w, Put put) {
  if (length + sign > w) return put_asterisks(p, w);
  p = std::fill_n(p, w - length - sign, ' ');
  if (sign) *p++ = '-';
  return put(p);
}

// The same from the digits' text. A value that rounds to zero is written
// without its sign.
char* put_fixed_text(char* p, std::string_view digits, bool negative, std::size_t w) {
  const bool sign = negative && digits.find_first_not_of("0.") != std::string_view::npos;
  return put_fixed_digits(p, digits.size(), sign, w,
                          [&](char* q) { return std::copy(digits.begin(), digits.end(), q); });
}

char* put_fixed_field(char* p, double value, int width, int decimals, int digit_limit, const FormattedRules& rules) {
  const auto w = static_cast<std::size_t>(width);
  if (!is_finite(value)) return put_non_finite(p, value, w, rules);
  const bool negative = std::signbit(value);
  if (digit_limit > 0) {
    // The field shows the positions from the value's leading digit down to
    // 10^-d; when they are more than the limit, round at the limit instead.
    // (If that rounding carries into the next power of ten, both roundings
    // fall on the same position whenever the count is at the limit.)
    const Decimal n = to_significant(value, std::min(digit_limit, Decimal::kMaxDigits));
    if (n.exponent + decimals + 1 > n.count) {
      std::string digits;
      append_fixed_digits(digits, n, decimals);
      return put_fixed_text(p, digits, negative, w);
    }
  }
  if (const auto fixed = fixed_digits(value, decimals)) {
    // The common field: its length known first, written where it goes.
    const bool sign = negative && (fixed->whole != 0 || fixed->fraction != 0);
    return put_fixed_digits(p, fixed->length(), sign, w, [&](char* q) { return put_fixed(q, *fixed); });
  }
  std::string digits;
  append_fixed(digits, value, decimals);
  return put_fixed_text(p, digits, negative, w);
}

// Writes the ES field of a value whose first `significant` digits (more
// are written as zeros) and decimal exponent are given.
char* put_scientific(char* p, bool sign, std::string_view digits, int exponent, int width, int decimals,
                     int significant) {
  // The exponent is written E+dd with two digits, +ddd without the letter
  // with three; more (which no double has) do not fit.
  const int magnitude = exponent < 0 ? -exponent : exponent;
  const std::size_t length = sign + 2 + static_cast<std::size_t>(decimals) + 4;
  const auto w = static_cast<std::size_t>(width);
  if (length > w || magnitude > 999) return put_asterisks(p, w);
  p = std::fill_n(p, w - length, ' ');
  if (sign) *p++ = '-';
  *p++ = digits[0];
  *p++ = '.';
  p = std::copy(digits.begin() + 1, digits.end(), p);
  p = std::fill_n(p, decimals + 1 - significant, '0');
  if (magnitude < 100) *p++ = 'E';
  *p++ = exponent < 0 ? '-' : '+';
  if (magnitude >= 100) *p++ = static_cast<char>('0' + magnitude / 100);
  *p++ = static_cast<char>('0' + magnitude / 10 % 10);
  *p++ = static_cast<char>('0' + magnitude % 10);
  return p;
}

char* put_scientific_field(char* p, double value, int width, int decimals, int digit_limit,
                           const FormattedRules& rules) {
  if (!is_finite(value)) return put_non_finite(p, value, static_cast<std::size_t>(width), rules);
  int significant = decimals + 1;
  if (digit_limit > 0) significant = std::min(significant, digit_limit);
  significant = std::min(significant, kExactDigits);
  const bool sign = std::signbit(value) && value != 0;
  if (significant <= Decimal::kMaxDigits) {
    // Used where it was made: copying a Decimal just written digit by digit
    // would stall on its stores.
    const Decimal decimal = to_significant(value, significant);
    return put_scientific(p, sign, decimal.view(), decimal.exponent, width, decimals, significant);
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
  return put_scientific(p, sign, digits, exponent, width, decimals, significant);
}

// Appends the field that `put` writes, `length` characters.
template <class Put>
void append_field(std::string& out, std::size_t length, Put put) {
  const std::size_t column = out.size();
  out.resize(column + length);
  put(out.data() + column);
}

}  // namespace

void edit_non_finite_words(std::string& out, double value, int width) {
  const auto w = static_cast<std::size_t>(width);
  append_field(out, w, [&](char* p) { put_justified(p, non_finite_word(value), w); });
}

std::size_t edit_length(std::string_view text, int width) {
  return width == 0 ? text.size() : static_cast<std::size_t>(width);
}

char* put_a(char* p, std::string_view text, int width) {
  const auto w = static_cast<std::size_t>(width);
  if (w == 0) return std::copy(text.begin(), text.end(), p);
  if (w > text.size()) {
    p = std::fill_n(p, w - text.size(), ' ');
    return std::copy(text.begin(), text.end(), p);
  }
  return std::copy_n(text.begin(), w, p);
}

char* put_i(char* p, integer value, int width) {
  char buf[16];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return put_justified(p, std::string_view(buf, static_cast<std::size_t>(end - buf)), static_cast<std::size_t>(width));
}

char* put_f(char* p, single value, int width, int decimals, const FormattedRules& rules) {
  return put_fixed_field(p, widen(value), width, decimals, rules.single_digit_limit, rules);
}

char* put_f(char* p, double value, int width, int decimals, const FormattedRules& rules) {
  return put_fixed_field(p, value, width, decimals, rules.double_digit_limit, rules);
}

char* put_es(char* p, single value, int width, int decimals, const FormattedRules& rules) {
  return put_scientific_field(p, widen(value), width, decimals, rules.single_digit_limit, rules);
}

char* put_es(char* p, double value, int width, int decimals, const FormattedRules& rules) {
  return put_scientific_field(p, value, width, decimals, rules.double_digit_limit, rules);
}

void edit_a(std::string& out, std::string_view text, int width) {
  append_field(out, edit_length(text, width), [&](char* p) { put_a(p, text, width); });
}

void edit_i(std::string& out, integer value, int width) {
  append_field(out, static_cast<std::size_t>(width), [&](char* p) { put_i(p, value, width); });
}

void edit_f(std::string& out, single value, int width, int decimals, const FormattedRules& rules) {
  append_field(out, static_cast<std::size_t>(width), [&](char* p) { put_f(p, value, width, decimals, rules); });
}

void edit_f(std::string& out, double value, int width, int decimals, const FormattedRules& rules) {
  append_field(out, static_cast<std::size_t>(width), [&](char* p) { put_f(p, value, width, decimals, rules); });
}

void edit_es(std::string& out, single value, int width, int decimals, const FormattedRules& rules) {
  append_field(out, static_cast<std::size_t>(width), [&](char* p) { put_es(p, value, width, decimals, rules); });
}

void edit_es(std::string& out, double value, int width, int decimals, const FormattedRules& rules) {
  append_field(out, static_cast<std::size_t>(width), [&](char* p) { put_es(p, value, width, decimals, rules); });
}

}  // namespace recio
