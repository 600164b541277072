// Fuzz target: format strings, formatted output and formatted input.
//
// Layout of a fuzz input:
//   byte 0        low 2 bits: the dialect whose formatted rules apply
//                 (amber, cobalt, slate); bit 2: the output is left pending
//                 (advance "no"); bit 3: items of any type, not only the
//                 ones the descriptors take
//   byte 1        how many items and targets (modulo twice the data
//                 descriptors, plus one)
//   a line        the format text
//   a line        the bytes the item values are drawn from
//   the rest      records for read_formatted, one a line
//
//   00 02 "(i3,f5.1)\n" "\x07\0\0\0..." "  1  2.5\n"
//
// Checks: Format::parse of any text neither crashes nor hangs; a valid
// format writes one record per pass over its data descriptors; every I, F,
// ES and Aw field is exactly its width; an I field is the value's digits
// or asterisks; an F or ES field holds the value rounded to its digits
// (where the rounding is not an exact tie); and reading fuzz records into
// targets the descriptors take ends with a status, never a crash.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "amber/amber.hpp"
#include "cobalt/cobalt.hpp"
#include "core/edit.hpp"
#include "core/error.hpp"
#include "core/format.hpp"
#include "fuzz/fuzz_bytes.hpp"
#include "fuzz/fuzz_run.hpp"
#include "slate/slate.hpp"

namespace recio::fuzz {
namespace {

using Kind = Descriptor::Kind;

// Takes records built in place, as a file unit does, in exactly the room
// asked for: a statement that writes past its room is caught.
class CollectedRecords final : public RecordSink {
 public:
  void put_record(std::string_view text, bool pending) override {
    records.emplace_back(text);
    last_pending = pending;
  }
  void end_pending() override {}
  char* record_room(std::size_t longest) override {
    room_ = std::make_unique<char[]>(longest);
    return room_.get();
  }
  void put_built(char* end, bool pending) override {
    put_record(std::string_view(room_.get(), static_cast<std::size_t>(end - room_.get())), pending);
  }

  std::vector<std::string> records;
  bool last_pending = false;

 private:
  std::unique_ptr<char[]> room_;
};

class LinesSource final : public RecordSource {
 public:
  explicit LinesSource(std::string_view text) : text_(text) {}
  bool next_record(std::string_view& record) override {
    if (text_.empty()) return false;
    const std::size_t end = text_.find('\n');
    record = text_.substr(0, end);
    text_.remove_prefix(end == std::string_view::npos ? text_.size() : end + 1);
    return true;
  }

 private:
  std::string_view text_;
};

// Item values drawn from the value bytes, cycled.
class ValueBytes {
 public:
  explicit ValueBytes(std::string_view bytes) : bytes_(bytes) {}
  template <class T>
  T next() {
    std::array<unsigned char, sizeof(T)> raw{};
    for (auto& b : raw) b = bytes_.empty() ? 0 : static_cast<unsigned char>(bytes_[at_++ % bytes_.size()]);
    return std::bit_cast<T>(raw);
  }
  std::string text() {
    std::string s(next<unsigned char>() % 24, ' ');
    for (char& c : s) c = static_cast<char>(' ' + next<unsigned char>() % 95);
    return s;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

bool is_finite(double value) { return (std::bit_cast<std::uint64_t>(value) >> 52 & 0x7FF) != 0x7FF; }

// Whether the exact decimal digits of a value, from `digit_index` on, are a
// 5 followed by zeros only: a tie of the rounding just before that digit.
bool is_tie(std::string_view exact_fixed, std::size_t digit_index) {
  if (digit_index >= exact_fixed.size() || exact_fixed[digit_index] != '5') return false;
  return exact_fixed.find_first_not_of("0.", digit_index + 1) == std::string_view::npos;
}

std::string fixed_text(double value, int decimals) {
  std::string text(2000 + static_cast<std::size_t>(decimals), '\0');
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
  text.resize(static_cast<std::size_t>(result.ptr - text.data()));
  return text;
}

std::string justified(std::string_view text, int width) {
  const auto w = static_cast<std::size_t>(width);
  if (text.size() > w) return std::string(w, '*');
  return std::string(w - text.size(), ' ') + std::string(text);
}

// The F field the value should give, or nothing where an exact tie (or a
// digit limit cutting the shown positions) leaves the digits open.
std::optional<std::string> expected_f(double value, int width, int decimals, int digit_limit) {
  std::string text = fixed_text(value, decimals);
  if (decimals == 0) text.push_back('.');
  const std::string exact = fixed_text(std::fabs(value), 1100);
  const std::size_t point = exact.find('.');
  if (is_tie(exact, point + 1 + static_cast<std::size_t>(decimals))) return std::nullopt;
  if (digit_limit > 0) {
    // The shown positions: from the leading digit of the value down to 10^-d.
    const std::size_t first = exact.find_first_of("123456789");
    if (first == std::string::npos) return std::nullopt;
    const long lead = first < point ? static_cast<long>(point - first) - 1 : -static_cast<long>(first - point);
    if (lead + decimals + 1 >= digit_limit) return std::nullopt;
  }
  // A value that rounds to zero is written without its sign.
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return justified(text, width);
}

// The ES field, or nothing for ties, digit limits and exponents beyond two digits.
std::optional<std::string> expected_es(double value, int width, int decimals, int digit_limit) {
  if (digit_limit > 0 && decimals + 1 > digit_limit) return std::nullopt;
  if (value == 0) return std::nullopt;  // the sign of a zero is the dialect's
  std::string text(64 + static_cast<std::size_t>(decimals), '\0');
  auto r = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific, decimals);
  text.resize(static_cast<std::size_t>(r.ptr - text.data()));
  std::string exact(1200, '\0');
  r = std::to_chars(exact.data(), exact.data() + exact.size(), std::fabs(value), std::chars_format::scientific, 800);
  exact.resize(static_cast<std::size_t>(r.ptr - exact.data()));
  exact.resize(exact.find('e'));
  if (is_tie(exact, 2 + static_cast<std::size_t>(decimals))) return std::nullopt;
  const std::size_t e = text.find('e');
  std::string mantissa = text.substr(0, e);
  if (decimals == 0) mantissa.push_back('.');
  const int exponent = std::stoi(text.substr(e + 1));
  if (exponent <= -100 || exponent >= 100) return std::nullopt;
  const int magnitude = std::abs(exponent);
  std::string field = mantissa + "E" + (exponent < 0 ? "-" : "+") + static_cast<char>('0' + magnitude / 10) +
                      static_cast<char>('0' + magnitude % 10);
  return justified(field, width);
}

void check_i(std::string_view field, integer value, int width) {
  char digits[16];
  const auto r = std::to_chars(digits, digits + sizeof digits, value);
  if (field != justified(std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)), width)) {
    broken("an I field is not the value's digits right-justified");
  }
}

template <class Real>
void check_real(const Descriptor& d, std::string_view field, Real value, int digit_limit) {
  if (!is_finite(static_cast<double>(value))) return;  // the dialect's words
  const std::optional<std::string> expected =
      d.kind == Kind::f ? expected_f(static_cast<double>(value), d.width, d.decimals, digit_limit)
                        : expected_es(static_cast<double>(value), d.width, d.decimals, digit_limit);
  if (expected && field != *expected) {
    broken(d.kind == Kind::f ? "an F field is not the value rounded to its decimals"
                             : "an ES field is not the value rounded to its digits");
  }
}

// Edits one item alone and checks its field.
void check_field(const Descriptor& d, const OutItem& item, const FormattedRules& rules) {
  std::string field;
  switch (d.kind) {
    case Kind::a:
      edit_a(field, item.as_text(), d.width);
      if (d.width > 0 && field.size() != static_cast<std::size_t>(d.width)) broken("an Aw field is not w wide");
      return;
    case Kind::i:
      edit_i(field, item.as_integer(), d.width);
      check_i(field, item.as_integer(), d.width);
      return;
    case Kind::f:
    case Kind::es:
      if (item.type() == ItemType::single_item) {
        d.kind == Kind::f ? edit_f(field, item.as_single(), d.width, d.decimals, rules)
                          : edit_es(field, item.as_single(), d.width, d.decimals, rules);
        if (field.size() != static_cast<std::size_t>(d.width)) broken("a real field is not w wide");
        check_real(d, field, item.as_single(), rules.single_digit_limit);
      } else {
        d.kind == Kind::f ? edit_f(field, item.as_double(), d.width, d.decimals, rules)
                          : edit_es(field, item.as_double(), d.width, d.decimals, rules);
        if (field.size() != static_cast<std::size_t>(d.width)) broken("a real field is not w wide");
        check_real(d, field, item.as_double(), rules.double_digit_limit);
      }
      return;
    default:
      return;
  }
}

ItemType type_for(Kind kind, unsigned choice) {
  switch (kind) {
    case Kind::a: return ItemType::character_item;
    case Kind::i: return ItemType::integer_item;
    default: return choice % 2 ? ItemType::double_item : ItemType::single_item;
  }
}

// The dialects' formatted and list-input rules, taken from runs of each.
struct DialectRules {
  const FormattedRules* formatted;
  const ListInputRules* list_input;
};

DialectRules rules_of(unsigned which) {
  static constexpr DialectFactory kDialects[] = {amber::make_dialect, cobalt::make_dialect, slate::make_dialect};
  static std::array<DialectRules, 3> rules = [] {
    std::array<DialectRules, 3> all{};
    for (std::size_t i = 0; i < all.size(); ++i) {
      FuzzRun run(kDialects[i], {});
      all[i] = {&run.runtime().dialect().formatted_rules(), &run.runtime().dialect().list_input_rules()};
    }
    return all;
  }();
  return rules[which % 3];
}

void fuzz_output(const Format& format, std::size_t count, bool pending, bool any_types, ValueBytes& values,
                 const FormattedRules& rules) {
  const auto& data = format.data_positions();
  std::vector<std::string> texts;
  texts.reserve(count);
  std::vector<OutItem> items;
  bool fitting = true;
  for (std::size_t k = 0; k < count; ++k) {
    const unsigned choice = values.next<unsigned char>();
    ItemType type = data.empty() ? ItemType::integer_item : type_for(format.descriptors()[data[k % data.size()]].kind, choice);
    if (any_types && choice % 7 == 0) type = static_cast<ItemType>(choice / 7 % 5);
    if (!data.empty()) {
      const Kind kind = format.descriptors()[data[k % data.size()]].kind;
      fitting = fitting && (type == type_for(kind, choice) || (kind != Kind::a && kind != Kind::i &&
                                                                (type == ItemType::single_item || type == ItemType::double_item)));
    }
    switch (type) {
      case ItemType::integer_item: items.emplace_back(values.next<integer>()); break;
      case ItemType::single_item: items.emplace_back(values.next<single>()); break;
      case ItemType::double_item: items.emplace_back(values.next<double>()); break;
      case ItemType::logical_item: items.emplace_back((values.next<unsigned char>() & 1) != 0); break;
      case ItemType::character_item:
      case ItemType::text_item:  // an input target only: output takes it as a character item
        texts.push_back(values.text());
        items.emplace_back(std::string_view(texts.back()));
        break;
    }
  }
  CollectedRecords sink;
  std::string buffer;
  RecordWriter out(sink, buffer);
  try {
    write_formatted(format, items, pending, rules, out);
  } catch (const IoFailure& failure) {
    if (!sink.records.empty()) broken("a failed formatted write handed records over");
    const bool expected = (failure.kind == ErrorKind::format_exhausted && data.empty() && count > 0) ||
                          (failure.kind == ErrorKind::edit_mismatch && !fitting);
    if (!expected) broken("a formatted write of fitting items failed");
    return;
  }
  if (!fitting) broken("a formatted write took an item its descriptor does not fit");
  const std::size_t passes = count == 0 ? 1 : (count + data.size() - 1) / data.size();
  if (sink.records.size() != passes) broken("a formatted write did not give one record per pass over its format");
  for (std::size_t k = 0; k < count; ++k) check_field(format.descriptors()[data[k % data.size()]], items[k], rules);
}

void fuzz_input(const Format& format, std::size_t count, ValueBytes& values, std::string_view records,
                const ListInputRules& rules) {
  const auto& data = format.data_positions();
  if (data.empty() && count > 0) return;
  // Targets in memory of their own exact sizes.
  std::vector<std::unique_ptr<char[]>> memory;
  std::vector<InTarget> targets;
  for (std::size_t k = 0; k < count; ++k) {
    const Kind kind = format.descriptors()[data[k % data.size()]].kind;
    const unsigned choice = values.next<unsigned char>();
    switch (type_for(kind, choice)) {
      case ItemType::integer_item:
        memory.push_back(std::make_unique<char[]>(sizeof(integer)));
        targets.emplace_back(*reinterpret_cast<integer*>(memory.back().get()));  // NOLINT: a target in raw memory
        break;
      case ItemType::single_item:
        memory.push_back(std::make_unique<char[]>(sizeof(single)));
        targets.emplace_back(*reinterpret_cast<single*>(memory.back().get()));  // NOLINT
        break;
      case ItemType::double_item:
        memory.push_back(std::make_unique<char[]>(sizeof(double)));
        targets.emplace_back(*reinterpret_cast<double*>(memory.back().get()));  // NOLINT
        break;
      default: {
        const std::size_t length = 1 + choice % 30;
        memory.push_back(std::make_unique<char[]>(length));
        targets.emplace_back(CharTarget{memory.back().get(), length});
        break;
      }
    }
  }
  LinesSource source(records);
  try {
    (void)read_formatted(format, targets, source, rules);
  } catch (const IoFailure&) {
    // A status of the statement: all that matters is that it ended.
  }
}

}  // namespace

}  // namespace recio::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace recio;
  using namespace recio::fuzz;
  FuzzBytes in(data, size);
  const unsigned flags = in.byte();
  const unsigned count_byte = in.byte();
  const std::string_view text = in.take_until('\n');
  const std::string_view value_bytes = in.take_until('\n');
  const std::string_view records = in.rest();

  const Format format = Format::parse(text);
  if (!format.valid()) {
    if (!format.descriptors().empty() || !format.data_positions().empty()) broken("an invalid format keeps descriptors");
    return 0;
  }
  const DialectRules rules = rules_of(flags & 3u);
  const std::size_t count = count_byte % (2 * format.data_positions().size() + 1);
  ValueBytes values(value_bytes);
  fuzz_output(format, count, (flags & 4u) != 0, (flags & 8u) != 0, values, *rules.formatted);
  fuzz_input(format, count, values, records, *rules.list_input);
  return 0;
}
