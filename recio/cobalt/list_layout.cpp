#include "cobalt/list_layout.hpp"

#include <algorithm>
#include <cstddef>
#include <charconv>
#include <cmath>

#include "core/decimal.hpp"
#include "core/fields.hpp"
#include "core/number_fields.hpp"

namespace recio::cobalt {
namespace {

constexpr std::size_t kRecordLength = 80;

// The fields of numbers and logicals: widths whatever the value.
constexpr NumberFields kFields{
    .integer_width = 12,
    .single = {.width = 15, .digits = 7, .exponent_digits = 2},
    .double_real = {.width = 24, .digits = 15, .exponent_digits = 3},
    .put_real = put_real_field,
};
constexpr auto kWidestNumber = static_cast<std::size_t>(kFields.double_real.width);

}  // namespace

char* put_real_field(char* p, double value, int w, int d, int e) {
  const auto width = static_cast<std::size_t>(w);
  const auto digits = static_cast<std::size_t>(d);
  if (!std::isfinite(value)) {
    return put_right_justified(p, non_finite_word(value), width);
  }
  if (value == 0) {  // zero takes the exponent form, without a sign
    const ExponentText exponent = exponent_text(0, e);
    p = put_blanks(p, width - std::min(width, 2 + digits + exponent.length));
    *p++ = '0';
    *p++ = '.';
    for (std::size_t k = 0; k < digits; ++k) *p++ = '0';
    return std::copy_n(exponent.text, exponent.length, p);
  }
  const std::size_t sign = value < 0 ? 1 : 0;
  const Decimal n = to_significant(value, d);
  if (n.exponent >= -1 && n.exponent < d) {
    // Fixed: the d significant digits of N, of which i stand before the
    // point (rounding to d - i places is rounding to those d digits), in
    // w - e - 2 columns, then e + 2 blanks.
    const auto before = static_cast<std::size_t>(n.exponent + 1);
    const std::size_t zero = before == 0 ? 1 : 0;
    const std::size_t columns = width - static_cast<std::size_t>(e + 2);
    const std::size_t length = sign + zero + digits + 1;
    p = put_blanks(p, columns - std::min(columns, length));
    if (sign) *p++ = '-';
    if (zero) *p++ = '0';
    for (std::size_t k = 0; k < before; ++k) *p++ = n.digits[k];
    *p++ = '.';
    for (std::size_t k = before; k < digits; ++k) *p++ = n.digits[k];
    return put_blanks(p, static_cast<std::size_t>(e + 2));
  }
  // Exponent form: the exponent of N; the digits are the value over that
  // power of ten rounded to d places, which is the value rounded to d + 1
  // digits unless N was rounded up into the next decade, when it is exactly 1.
  const Decimal m = to_significant(value, d + 1);
  const ExponentText exponent = exponent_text(n.exponent, e);
  p = put_blanks(p, width - std::min(width, sign + 2 + digits + exponent.length));
  if (sign) *p++ = '-';
  const bool carried = m.exponent != n.exponent;
  *p++ = carried ? '1' : m.digits[0];
  *p++ = '.';
  for (std::size_t k = 1; k <= digits; ++k) *p++ = carried ? '0' : m.digits[k];
  return std::copy_n(exponent.text, exponent.length, p);
}

void write_list_items(std::span<const OutItem> items, RecordWriter& out) {
  // Records are built where they go (the unit's buffer, when it has one):
  // a record holds at most 80 characters unless one item alone is longer.
  std::size_t widest = kWidestNumber;
  for (const OutItem& item : items) {
    if (item.is_character()) widest = std::max(widest, item.as_text().size() + 1);
  }
  const std::size_t longest = kRecordLength + widest;
  char* record = out.begin_record(longest);
  char* p = record;
  bool leading_blank = true;  // the record's blank has not been written
  bool after_number = false;  // the record's last item was not a character item
  for (const OutItem& item : items) {
    const bool character = item.is_character();
    const auto blank = [&] { return std::size_t{leading_blank || after_number}; };
    const std::size_t length = character ? blank() + item.as_text().size() : field_width(item, kFields);
    if (!leading_blank && static_cast<std::size_t>(p - record) + length > kRecordLength) {
      // The item does not fit: it starts a record of its own.
      out.end_record_at(p, false);
      record = p = out.begin_record(longest);
      leading_blank = true;
      after_number = false;
    }
    if (character) {
      if (blank()) *p++ = ' ';
      const std::string_view text = item.as_text();
      p = std::copy(text.begin(), text.end(), p);
    } else {
      p = put_number_field(p, item, kFields);
    }
    leading_blank = false;
    after_number = !character;
  }
  if (leading_blank) *p++ = ' ';
  out.end_record_at(p, false);
}

}  // namespace recio::cobalt
