#include "cobalt/list_layout.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/decimal.hpp"
#include "core/fields.hpp"

namespace recio::cobalt {
namespace {

constexpr std::size_t kRecordLength = 80;

void append_integer_field(std::string& out, integer value) {
  char buf[16];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  append_right_justified(out, std::string_view(buf, static_cast<std::size_t>(end - buf)), 12);
}

// The field of one numeric or logical item.
void append_field(std::string& out, const OutItem& item) {
  switch (item.type()) {
    case ItemType::integer_item:
      append_integer_field(out, item.as_integer());
      return;
    case ItemType::single_item:
      append_real_field(out, item.as_single(), 15, 7, 2);
      return;
    case ItemType::double_item:
      append_real_field(out, item.as_double(), 24, 15, 3);
      return;
    case ItemType::logical_item:
      out.append(item.as_logical() ? " T" : " F");
      return;
    case ItemType::character_item:
      out.append(item.as_text());
      return;
    case ItemType::text_item:  // an input target only
      return;
  }
}

}  // namespace

void append_real_field(std::string& out, double value, int w, int d, int e) {
  if (!std::isfinite(value)) {
    append_right_justified(out, std::isnan(value) ? "NaN" : value < 0 ? "-Infinity" : "Infinity",
                           static_cast<std::size_t>(w));
    return;
  }
  const std::size_t width = static_cast<std::size_t>(w);
  if (value == 0) {  // zero takes the exponent form, without a sign
    const std::size_t column = out.size();
    out.append("0.");
    out.append(static_cast<std::size_t>(d), '0');
    append_exponent(out, 0, e);
    right_justify_from(out, column, width);
    return;
  }
  const Decimal n = to_significant(value, d);
  if (n.exponent >= -1 && n.exponent < d) {
    // Fixed: the d significant digits of N, of which i stand before the
    // point (rounding to d - i places is rounding to those d digits).
    const int i = n.exponent + 1;
    const std::string_view digits = n.view();
    const auto before = static_cast<std::size_t>(i);
    char text[48];
    char* p = text;
    if (value < 0) *p++ = '-';
    if (i == 0) *p++ = '0';
    p = std::copy_n(digits.data(), before, p);
    *p++ = '.';
    p = std::copy(digits.begin() + static_cast<std::ptrdiff_t>(before), digits.end(), p);
    append_right_justified(out, std::string_view(text, static_cast<std::size_t>(p - text)),
                           width - static_cast<std::size_t>(e + 2));
    out.append(static_cast<std::size_t>(e + 2), ' ');
    return;
  }
  // Exponent form: the exponent of N; the digits are the value over that
  // power of ten rounded to d places, which is the value rounded to d + 1
  // digits unless N was rounded up into the next decade, when it is exactly 1.
  const Decimal m = to_significant(value, d + 1);
  const std::size_t column = out.size();
  if (value < 0) out.push_back('-');
  if (m.exponent == n.exponent) {
    out.push_back(m.digits[0]);
    out.push_back('.');
    out.append(m.digits + 1, static_cast<std::size_t>(d));
  } else {
    out.append("1.");
    out.append(static_cast<std::size_t>(d), '0');
  }
  append_exponent(out, n.exponent, e);
  right_justify_from(out, column, width);
}

void write_list_items(std::span<const OutItem> items, RecordWriter& out) {
  bool leading_blank = true;  // the record's blank has not been written
  bool after_number = false;  // the record's last item was not a character item
  // Kept from statement to statement: a field longer than a short
  // string would otherwise cost an allocation every time.
  static std::string piece;
  auto build = [&](const OutItem& item) {
    piece.clear();
    if (item.is_character()) {
      if (leading_blank || after_number) piece.push_back(' ');
      piece.append(item.as_text());
    } else {
      append_field(piece, item);
    }
  };
  for (const OutItem& item : items) {
    build(item);
    if (!leading_blank && out.record().size() + piece.size() > kRecordLength) {
      // The item does not fit: it starts a record of its own.
      out.end_record();
      leading_blank = true;
      after_number = false;
      build(item);
    }
    out.record().append(piece);
    leading_blank = false;
    after_number = !item.is_character();
  }
  if (leading_blank) out.record().push_back(' ');
  out.finish(false);
  // A long text passed through: its copy is not kept for the next statement.
  if (piece.capacity() > 4096) std::string().swap(piece);
}

}  // namespace recio::cobalt
