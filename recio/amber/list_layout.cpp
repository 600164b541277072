#include "amber/list_layout.hpp"

#include <charconv>
#include <cmath>
#include <string_view>

#include "core/decimal.hpp"
#include "core/fields.hpp"

namespace recio::amber {
namespace {

// A record reaching this many characters is ended before the text that
// would make it so.
constexpr std::size_t kRecordLimit = 80;

void append_field(std::string& out, const OutItem& item) {
  switch (item.type()) {
    case ItemType::integer_item: {
      char buf[16];
      const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, item.as_integer());
      append_right_justified(out, std::string_view(buf, static_cast<std::size_t>(end - buf)), 12);
      return;
    }
    case ItemType::single_item:
      append_real_field(out, item.as_single(), 15, 7, 2);
      return;
    case ItemType::double_item:
      append_real_field(out, item.as_double(), 25, 16, 3);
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

// The records of one statement, built by the placing rule.
class RecordPlacer {
 public:
  explicit RecordPlacer(RecordWriter& out) : out_(out) {}

  std::size_t column() const { return out_.record().size(); }

  void place(std::string_view text) {
    std::string& record = out_.record();
    if (record.empty()) {
      record.push_back(' ');
    } else if (record.size() + text.size() >= kRecordLimit) {
      out_.end_record();
      out_.record().push_back(' ');
    }
    out_.record().append(text);
  }

 private:
  RecordWriter& out_;
};

}  // namespace

void append_real_field(std::string& out, double value, int w, int d, int e) {
  const auto width = static_cast<std::size_t>(w);
  if (!std::isfinite(value)) {
    append_right_justified(out, std::isnan(value) ? "NaN" : value < 0 ? "-Infinity" : "Infinity", width);
    return;
  }
  const std::size_t column = out.size();
  if (value == 0) {  // a negative zero too: no sign
    append_fixed(out, 0.0, d - 1);
    right_justify_from(out, column, width - static_cast<std::size_t>(e + 2));
    out.append(static_cast<std::size_t>(e + 2), ' ');
    return;
  }
  // The digits that decide the form, and the exponent form's own digits.
  const Decimal n = to_significant(value, d + 1);
  const int k = n.exponent + 1;  // 0.ddd times 10^k
  if (value < 0) out.push_back('-');
  if (k >= 0 && k <= d) {
    append_fixed(out, value, d - k);
    right_justify_from(out, column, width - static_cast<std::size_t>(e + 2));
    out.append(static_cast<std::size_t>(e + 2), ' ');
    return;
  }
  out.push_back(n.digits[0]);
  out.push_back('.');
  out.append(n.digits + 1, static_cast<std::size_t>(d));
  append_exponent(out, n.exponent, e);
  right_justify_from(out, column, width);
}

void write_list_items(std::span<const OutItem> items, RecordWriter& out) {
  RecordPlacer placer(out);
  // Kept from statement to statement: a field longer than a short
  // string would otherwise cost an allocation every time.
  static std::string field;
  const OutItem* previous = nullptr;
  for (const OutItem& item : items) {
    const bool joined = previous != nullptr && previous->is_character() && item.is_character();
    if (placer.column() != 0 && !joined) placer.place(" ");
    field.clear();
    append_field(field, item);
    placer.place(field);
    previous = &item;
  }
  out.finish(false);
}

}  // namespace recio::amber
