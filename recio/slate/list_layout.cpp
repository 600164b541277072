#include "slate/list_layout.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/decimal.hpp"

namespace recio::slate {
namespace {

constexpr std::size_t kColumns = 79;

struct Field {
  std::size_t width;
  int decimals;
  int significant;
  int exponent_digits;
};
constexpr Field kSingle{15, 6, 7, 2};
constexpr Field kDouble{24, 15, 16, 3};

// A field is built on the stack and then placed: at most the widest field
// (a double joined to the item before it) plus its padding.
struct FieldText {
  char chars[128];
  std::size_t length = 0;

  std::string_view view() const { return {chars, length}; }
  // Moves the text right within `width` columns, blanks in front.
  void right_justify(std::size_t width) {
    if (length >= width) return;
    const std::size_t pad = width - length;
    std::copy_backward(chars, chars + length, chars + width);
    std::fill_n(chars, pad, ' ');
    length = width;
  }
};

template <class Real>
void real_field(FieldText& out, Real value, const Field& f) {
  if (std::isfinite(value)) {
    out.length = real_text(out.chars, value, f.decimals, f.significant, f.exponent_digits);
  } else {
    // Padded with points to two columns less than the field.
    const std::string_view name = non_finite_text(value);
    out.length = static_cast<std::size_t>(std::copy(name.begin(), name.end(), out.chars) - out.chars);
    if (out.length < f.width - 2) {
      std::fill_n(out.chars + out.length, f.width - 2 - out.length, '.');
      out.length = f.width - 2;
    }
  }
  out.right_justify(f.width);
}

// The field of a numeric or logical item; `joined` when it directly follows
// another such item.
void build_field(FieldText& out, const OutItem& item, bool joined) {
  const std::size_t extra = joined ? 1 : 0;
  switch (item.type()) {
    case ItemType::integer_item: {
      const auto [end, ec] = std::to_chars(out.chars, out.chars + sizeof out.chars, item.as_integer());
      out.length = static_cast<std::size_t>(end - out.chars);
      out.right_justify(11 + extra);
      return;
    }
    case ItemType::single_item: {
      Field f = kSingle;
      f.width += extra;
      real_field(out, item.as_single(), f);
      return;
    }
    case ItemType::double_item: {
      Field f = kDouble;
      f.width += extra;
      real_field(out, item.as_double(), f);
      return;
    }
    case ItemType::logical_item:
      out.chars[0] = item.as_logical() ? 'T' : 'F';
      out.length = 1;
      out.right_justify(1 + extra);
      return;
    case ItemType::character_item:
    case ItemType::text_item:  // an input target only
      return;
  }
}

}  // namespace

std::size_t real_text(char* text, double value, int d, int significant, int exponent_digits) {
  char* p = text;
  if (value == 0) {  // exponent form, without a sign even for -0
    *p++ = '0';
    *p++ = '.';
    p = std::fill_n(p, d, '0');
    *p++ = 'E';
    *p++ = '+';
    p = std::fill_n(p, exponent_digits, '0');
    return static_cast<std::size_t>(p - text);
  }
  // The form follows the magnitude before rounding: fixed for 1 <= |v| < 10^7.
  const double magnitude = std::fabs(value);
  const bool fixed = magnitude >= 1 && magnitude < 1e7;
  // Both forms need at least as many digits as the limit allows.
  const Decimal r = to_significant(value, significant);
  if (value < 0) *p++ = '-';
  // The digits, zeros beyond them: a field copies whole blocks of 16 and
  // keeps what it needs (at most 8 before the point, d after it).
  char digits[Decimal::kMaxDigits + 32];
  std::memcpy(digits, r.digits, Decimal::kMaxDigits);
  std::memset(digits + r.count, '0', 32);
  auto put = [&](int first, int count) {
    if (count <= 16) {
      std::memcpy(p, digits + first, 16);
      p += count;
      return;
    }
    for (int i = first; i < first + count; ++i) *p++ = i < r.count ? r.digits[i] : '0';
  };
  if (fixed) {
    const int integer_digits = r.exponent + 1;  // one more when rounding carried
    put(0, integer_digits);
    *p++ = '.';
    put(integer_digits, d);
    return static_cast<std::size_t>(p - text);
  }
  *p++ = digits[0];
  *p++ = '.';
  put(1, d);
  // Beyond the exponent digits of the type the letter E makes room: +100.
  const int exponent = r.exponent;
  char buf[8];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, exponent < 0 ? -exponent : exponent);
  const int length = static_cast<int>(end - buf);
  if (length <= exponent_digits) *p++ = 'E';
  *p++ = exponent < 0 ? '-' : '+';
  if (length < exponent_digits) p = std::fill_n(p, exponent_digits - length, '0');
  p = std::copy(buf, static_cast<char*>(end), p);
  return static_cast<std::size_t>(p - text);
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
  out.record().push_back(' ');
  std::size_t left = kColumns;
  bool after_number = false;  // the previous item was numeric or logical
  for (const OutItem& item : items) {
    if (item.is_character()) {
      std::string_view text = item.as_text();
      // A text that does not fit is split over records.
      while (text.size() >= left) {
        out.record().append(text.substr(0, left));
        text.remove_prefix(left);
        out.end_record();
        out.record().push_back(' ');
        left = kColumns;
      }
      out.record().append(text);
      left -= text.size();
      after_number = false;
      continue;
    }
    FieldText field;
    build_field(field, item, after_number);
    if (field.length >= left) {
      // A number goes whole into a new record, without a further blank.
      out.end_record();
      left = kColumns;
    }
    out.record().append(field.view());
    left -= std::min(left, field.length);
    after_number = true;
  }
  out.finish(false);
}

}  // namespace recio::slate
