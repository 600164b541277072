#include "amber/list_layout.hpp"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cmath>
#include <string>
#include <string_view>

#include "core/decimal.hpp"
#include "core/fields.hpp"
#include "core/number_fields.hpp"

namespace recio::amber {
namespace {

// A record reaching this many characters is ended before the text that
// would make it so.
constexpr std::size_t kRecordLimit = 80;

// The fields of numbers and logicals: widths whatever the value.
constexpr NumberFields kFields{
    .integer_width = 12,
    .single = {.width = 15, .digits = 7, .exponent_digits = 2},
    .double_real = {.width = 25, .digits = 16, .exponent_digits = 3},
    .put_real = put_real_field,
};
constexpr auto kWidestNumber = static_cast<std::size_t>(kFields.double_real.width);

// The fixed form: |value| with `decimals` digits after the point, with its
// sign right-justified in `columns`. Every value of the form (below 10^17)
// has its digits on the exact integer path; were one not to, it goes
// through append_fixed.
char* put_fixed_form(char* p, double value, int decimals, std::size_t columns) {
  const std::size_t sign = value < 0 ? 1 : 0;
  if (const auto fixed = fixed_digits(value, decimals)) {
    p = put_blanks(p, columns - std::min(columns, sign + fixed->length()));
    if (sign) *p++ = '-';
    return put_fixed(p, *fixed);
  }
  std::string text(sign, '-');
  append_fixed(text, value, decimals);
  return put_right_justified(p, text, columns);
}

}  // namespace

char* put_real_field(char* p, double value, int w, int d, int e) {
  const auto width = static_cast<std::size_t>(w);
  const auto digits = static_cast<std::size_t>(d);
  if (!std::isfinite(value)) {
    return put_right_justified(p, non_finite_word(value), width);
  }
  const std::size_t columns = width - static_cast<std::size_t>(e + 2);
  if (value == 0) {  // a negative zero too: no sign
    p = put_fixed_form(p, 0.0, d - 1, columns);
    return put_blanks(p, static_cast<std::size_t>(e + 2));
  }
  const std::size_t sign = value < 0 ? 1 : 0;
  // The value rounded to d + 1 digits decides the form by its exponent;
  // only the exponent form wants those digits themselves.
  const auto rounded = significant_digits(std::fabs(value), d + 1);
  const int k = (rounded ? rounded->exponent : to_significant(value, d + 1).exponent) + 1;  // 0.ddd times 10^k
  if (k >= 0 && k <= d) {
    p = put_fixed_form(p, value, d - k, columns);
    return put_blanks(p, static_cast<std::size_t>(e + 2));
  }
  const Decimal n = to_significant(value, d + 1);
  const ExponentText exponent = exponent_text(n.exponent, e);
  p = put_blanks(p, width - std::min(width, sign + 2 + digits + exponent.length));
  if (sign) *p++ = '-';
  *p++ = n.digits[0];
  *p++ = '.';
  p = std::copy_n(n.digits + 1, digits, p);
  return std::copy_n(exponent.text, exponent.length, p);
}

void write_list_items(std::span<const OutItem> items, RecordWriter& out) {
  // Records are built where they go (the unit's buffer, when it has one).
  // A record holds fewer than 80 characters unless one field alone, behind
  // the record's blank, is longer.
  std::size_t widest = kWidestNumber;
  for (const OutItem& item : items) {
    if (item.is_character()) widest = std::max(widest, item.as_text().size());
  }
  const std::size_t longest = kRecordLimit + 1 + widest;
  char* record = out.begin_record(longest);
  char* p = record;
  // The placing rule, for a text of `length` characters about to be written.
  const auto make_room = [&](std::size_t length) {
    if (p == record) {
      *p++ = ' ';
    } else if (static_cast<std::size_t>(p - record) + length >= kRecordLimit) {
      out.end_record_at(p, false);
      record = p = out.begin_record(longest);
      *p++ = ' ';
    }
  };
  const OutItem* previous = nullptr;
  for (const OutItem& item : items) {
    const bool joined = previous != nullptr && previous->is_character() && item.is_character();
    if (p != record && !joined) {
      make_room(1);
      *p++ = ' ';
    }
    if (item.is_character()) {
      const std::string_view text = item.as_text();
      make_room(text.size());
      p = std::copy(text.begin(), text.end(), p);
    } else {
      make_room(field_width(item, kFields));
      p = put_number_field(p, item, kFields);
    }
    previous = &item;
  }
  out.end_record_at(p, false);
}

}  // namespace recio::amber
