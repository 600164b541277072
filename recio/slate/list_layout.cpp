#include "slate/list_layout.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "core/decimal.hpp"
#include "core/fields.hpp"

namespace recio::slate {
namespace {

constexpr std::size_t kColumns = 79;
// A record is its blank and at most kColumns characters; a field is built
// right after what the record holds before it is known to fit, so the room
// asked for leaves space for the widest field beyond that.
constexpr std::size_t kRecordRoom = 1 + kColumns + 32;

struct Field {
  std::size_t width;
  int decimals;
  int significant;
  int exponent_digits;
};
constexpr Field kSingle{15, 6, 7, 2};
constexpr Field kDouble{24, 15, 16, 3};

template <class Real>
char* real_item_field(char* p, Real value, const Field& f) {
  if (std::isfinite(value)) return p + real_field(p, value, f.decimals, f.significant, f.exponent_digits, f.width);
  // Padded with points to two columns less than the field, then
  // right-justified.
  const std::string_view name = non_finite_text(value);
  const std::size_t padded = std::max(name.size(), f.width - 2);
  char* const start = p;
  p = put_blanks(p, f.width > padded ? f.width - padded : 0);
  p = std::copy(name.begin(), name.end(), p);
  while (static_cast<std::size_t>(p - start) < f.width) *p++ = '.';
  return p;
}

// Writes at p the field of a numeric or logical item (`joined` when it
// directly follows another such item); returns its end.
char* put_field(char* p, const OutItem& item, bool joined) {
  const std::size_t extra = joined ? 1 : 0;
  switch (item.type()) {
    case ItemType::integer_item: {
      char digits[16];
      const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, item.as_integer());
      const auto length = static_cast<std::size_t>(end - digits);
      const std::size_t width = 11 + extra;
      p = put_blanks(p, width > length ? width - length : 0);
      for (const char* d = digits; d != end; ++d) *p++ = *d;
      return p;
    }
    case ItemType::single_item: {
      Field f = kSingle;
      f.width += extra;
      return real_item_field(p, item.as_single(), f);
    }
    case ItemType::double_item: {
      Field f = kDouble;
      f.width += extra;
      return real_item_field(p, item.as_double(), f);
    }
    case ItemType::logical_item:
      p = put_blanks(p, extra);
      *p++ = item.as_logical() ? 'T' : 'F';
      return p;
    case ItemType::character_item:
    case ItemType::text_item:  // an input target only
      return p;
  }
  return p;
}

}  // namespace

std::size_t real_field(char* field, double value, int d, int significant, int exponent_digits,
                       std::size_t width) {
  const auto decimals = static_cast<std::size_t>(d);
  const auto places = static_cast<std::size_t>(exponent_digits);
  if (value == 0) {  // exponent form, without a sign even for -0
    const std::size_t length = 2 + decimals + 2 + places;
    char* p = put_blanks(field, width > length ? width - length : 0);
    *p++ = '0';
    *p++ = '.';
    for (std::size_t i = 0; i < decimals; ++i) *p++ = '0';
    *p++ = 'E';
    *p++ = '+';
    for (std::size_t i = 0; i < places; ++i) *p++ = '0';
    return static_cast<std::size_t>(p - field);
  }
  // The form follows the magnitude before rounding: fixed for 1 <= |v| < 10^7.
  const double magnitude = std::fabs(value);
  const bool fixed = magnitude >= 1 && magnitude < 1e7;
  const std::size_t sign = value < 0 ? 1 : 0;
  // Both forms need at least as many digits as the limit allows.
  const Decimal r = to_significant(value, significant);
  // The digits of r, then zeros.
  auto put = [&](char* p, int first, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i, ++first) *p++ = first < r.count ? r.digits[first] : '0';
    return p;
  };
  if (fixed) {
    const int integer_digits = r.exponent + 1;  // one more when rounding carried
    const std::size_t length = sign + static_cast<std::size_t>(integer_digits) + 1 + decimals;
    char* p = put_blanks(field, width > length ? width - length : 0);
    if (sign) *p++ = '-';
    p = put(p, 0, static_cast<std::size_t>(integer_digits));
    *p++ = '.';
    p = put(p, integer_digits, decimals);
    return static_cast<std::size_t>(p - field);
  }
  // Beyond the exponent digits of the type the letter E makes room: +100.
  const int exponent = r.exponent;
  char buf[8];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, exponent < 0 ? -exponent : exponent);
  const auto exponent_length = static_cast<std::size_t>(end - buf);
  const std::size_t letter = exponent_length <= places ? 1 : 0;
  const std::size_t length = sign + 2 + decimals + letter + 1 + std::max(exponent_length, places);
  char* p = put_blanks(field, width > length ? width - length : 0);
  if (sign) *p++ = '-';
  *p++ = r.digits[0];
  *p++ = '.';
  p = put(p, 1, decimals);
  if (letter) *p++ = 'E';
  *p++ = exponent < 0 ? '-' : '+';
  for (std::size_t i = exponent_length; i < places; ++i) *p++ = '0';
  for (const char* c = buf; c != end; ++c) *p++ = *c;
  return static_cast<std::size_t>(p - field);
}

// The quiet NaN that invalid operations produce (sign set, no payload) is
// the indefinite value; other NaNs are quiet or signalling by their top
// fraction bit.
std::string_view non_finite_text(float value) {
  if (std::isinf(value)) return "1#INF";
  const auto bits = std::bit_cast<std::uint32_t>(value);
  if (bits == 0xFFC00000u) return "1#IND";
  return (bits & 0x00400000u) ? "1#QNAN" : "1#SNAN";
}

std::string_view non_finite_text(double value) {
  if (std::isinf(value)) return "1#INF";
  const auto bits = std::bit_cast<std::uint64_t>(value);
  if (bits == 0xFFF8000000000000ull) return "1#IND";
  return (bits & 0x0008000000000000ull) ? "1#QNAN" : "1#SNAN";
}

void write_list_items(std::span<const OutItem> items, RecordWriter& out) {
  // Each record is built where it goes (the unit's buffer, when it has one).
  char* p = out.begin_record(kRecordRoom);
  *p++ = ' ';
  std::size_t left = kColumns;
  auto next_record = [&] {
    out.end_record_at(p, false);
    p = out.begin_record(kRecordRoom);
    left = kColumns;
  };
  bool after_number = false;  // the previous item was numeric or logical
  for (const OutItem& item : items) {
    if (item.is_character()) {
      std::string_view text = item.as_text();
      // A text that does not fit is split over records.
      while (text.size() >= left) {
        p = std::copy_n(text.data(), left, p);
        text.remove_prefix(left);
        next_record();
        *p++ = ' ';
      }
      p = std::copy(text.begin(), text.end(), p);
      left -= text.size();
      after_number = false;
      continue;
    }
    char* const field = p;
    char* const end = put_field(field, item, after_number);
    const auto length = static_cast<std::size_t>(end - field);
    if (length >= left) {
      // A number goes whole into a new record, without a further blank.
      char moved[kRecordRoom];
      std::copy(field, end, moved);
      p = field;
      next_record();
      p = std::copy_n(moved, length, p);
    } else {
      p = end;
    }
    left -= std::min(left, length);
    after_number = true;
  }
  out.end_record_at(p, false);
}

}  // namespace recio::slate
