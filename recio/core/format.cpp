#include "core/format.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "core/edit.hpp"
#include "core/error.hpp"
#include "core/list_input.hpp"

namespace recio {
namespace {

using Kind = Descriptor::Kind;

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool is_data(Kind kind) { return kind == Kind::a || kind == Kind::i || kind == Kind::f || kind == Kind::es; }

// Reads one format: "(" descriptor { "," descriptor } ")" or "()", blanks
// anywhere outside quoted text.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  bool parse(std::vector<Descriptor>& out) {
    if (peek() != '(') return false;
    ++pos_;
    if (peek() == ')') {
      ++pos_;
      return at_end();
    }
    for (;;) {
      if (!descriptor(out)) return false;
      const char c = peek();
      ++pos_;
      if (c == ')') return at_end();
      if (c != ',') return false;
    }
  }

 private:
  // The next character that is not a blank, not taken; '\0' at the end.
  char peek() {
    while (pos_ < text_.size() && is_blank(text_[pos_])) ++pos_;
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }

  bool at_end() {
    peek();
    return pos_ == text_.size();
  }

  // Decimal digits, or -1 when there are none. Values beyond the largest
  // width stop at Format::kMaxNumber + 1, which no descriptor accepts.
  int number() {
    int n = -1;
    while (is_digit(peek())) {
      n = std::min((n < 0 ? 0 : n * 10) + (text_[pos_++] - '0'), Format::kMaxNumber + 1);
    }
    return n;
  }

  static bool in_range(int n, int low) { return n >= low && n <= Format::kMaxNumber; }

  bool descriptor(std::vector<Descriptor>& out) {
    const char c = peek();
    if (c == '"' || c == '\'') return literal(out, c);
    if (is_digit(c)) {  // nX
      const int n = number();
      if (!in_range(n, 1) || upper(peek()) != 'X') return false;
      ++pos_;
      out.push_back({Kind::x, n, 0, {}});
      return true;
    }
    if (c == '\0') return false;
    ++pos_;
    switch (upper(c)) {
      case 'A': {
        const int w = number();
        if (w >= 0 && !in_range(w, 1)) return false;
        out.push_back({Kind::a, w < 0 ? 0 : w, 0, {}});
        return true;
      }
      case 'I': {
        const int w = number();
        if (!in_range(w, 1)) return false;
        out.push_back({Kind::i, w, 0, {}});
        return true;
      }
      case 'F':
        return real(out, Kind::f);
      case 'E':
        if (upper(peek()) != 'S') return false;
        ++pos_;
        return real(out, Kind::es);
      case '$':
        out.push_back({Kind::dollar, 0, 0, {}});
        return true;
      default:
        return false;
    }
  }

  // w.d of F and ES.
  bool real(std::vector<Descriptor>& out, Kind kind) {
    const int w = number();
    if (!in_range(w, 1) || peek() != '.') return false;
    ++pos_;
    const int d = number();
    if (!in_range(d, 0)) return false;
    out.push_back({kind, w, d, {}});
    return true;
  }

  // Text up to the closing quote, blanks kept; a doubled quote stands for one.
  bool literal(std::vector<Descriptor>& out, char quote) {
    std::string text;
    for (++pos_; pos_ < text_.size(); ++pos_) {
      if (text_[pos_] != quote) {
        text.push_back(text_[pos_]);
      } else if (pos_ + 1 < text_.size() && text_[pos_ + 1] == quote) {
        text.push_back(quote);
        ++pos_;
      } else {
        ++pos_;
        out.push_back({Kind::literal, 0, 0, std::move(text)});
        return true;
      }
    }
    return false;  // unterminated
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// Whether a data descriptor takes an item or target of the type.
bool fits(Kind kind, ItemType type) {
  switch (kind) {
    case Kind::a: return type == ItemType::character_item || type == ItemType::text_item;
    case Kind::i: return type == ItemType::integer_item;
    case Kind::f:
    case Kind::es: return type == ItemType::single_item || type == ItemType::double_item;
    default: return false;
  }
}

// Checks the format, and every item or target against the data descriptor
// that will take it, before anything is written or read: item k goes to
// data descriptor k modulo their count, since reversion starts again at
// the first.
// The types of a statement's items in one number (three bits each, and a
// leading 1), or 0 when there are too many to pack.
template <class Items>
std::uint64_t signature_of(const Items& items) {
  if (items.size() > 20) return 0;
  std::uint64_t signature = 1;
  for (const auto& item : items) signature = signature << 3 | static_cast<std::uint64_t>(item.type());
  return signature;
}

template <class Items>
void check_statement(const Format& format, const Items& items) {
  if (!format.valid()) fail(ErrorKind::format_syntax);
  if (items.empty()) return;
  // A loop of statements passes the same types again: checked once.
  const std::uint64_t signature = signature_of(items);
  if (signature != 0 && signature == format.checked_signature) return;
  const auto& data = format.data_positions();
  if (data.empty()) fail(ErrorKind::format_exhausted);
  std::size_t d = 0;
  for (const auto& item : items) {
    if (!fits(format.descriptors()[data[d]].kind, item.type())) fail(ErrorKind::edit_mismatch);
    if (++d == data.size()) d = 0;
  }
  format.checked_signature = signature;
}

// Writes the field of one item at p; returns its end.
char* put_item(char* p, const Descriptor& d, const OutItem& item, const FormattedRules& rules) {
  switch (d.kind) {
    case Kind::a:
      return put_a(p, item.as_text(), d.width);
    case Kind::i:
      return put_i(p, item.as_integer(), d.width);
    case Kind::f:
      if (item.type() == ItemType::single_item) return put_f(p, item.as_single(), d.width, d.decimals, rules);
      return put_f(p, item.as_double(), d.width, d.decimals, rules);
    case Kind::es:
      if (item.type() == ItemType::single_item) return put_es(p, item.as_single(), d.width, d.decimals, rules);
      return put_es(p, item.as_double(), d.width, d.decimals, rules);
    default:
      return p;
  }
}

// The most characters one record of the statement can take: a record ends
// where the format does, so it holds each descriptor at most once, every
// field its width (A without one its longest item).
std::size_t longest_record(const std::vector<Descriptor>& descriptors, std::span<const OutItem> items) {
  std::size_t longest_text = 0;
  for (const OutItem& item : items) {
    if (item.is_character()) longest_text = std::max(longest_text, item.as_text().size());
  }
  std::size_t total = 0;
  for (const Descriptor& d : descriptors) {
    if (d.kind == Kind::literal) {
      total += d.text.size();
    } else if (d.kind == Kind::a && d.width == 0) {
      total += longest_text;
    } else if (d.kind != Kind::dollar) {
      total += static_cast<std::size_t>(d.width);
    }
  }
  return total;
}

// The next `width` columns of an input record from `pos` on; shorter where
// the record ends first.
std::string_view take_field(std::string_view record, std::size_t& pos, std::size_t width) {
  const std::string_view field = pos < record.size() ? record.substr(pos, width) : std::string_view{};
  pos += width;
  return field;
}

void read_item(std::string_view record, std::size_t& pos, const Descriptor& d, const InTarget& target,
               const ListInputRules& rules) {
  if (d.kind == Kind::a && target.type() == ItemType::text_item) {
    // A text of any length: A takes the rest of the record, Aw its next w
    // columns (as many as the record still has).
    const std::string_view rest = pos < record.size() ? record.substr(pos) : std::string_view{};
    const std::size_t width = d.width == 0 ? rest.size() : std::min(rest.size(), static_cast<std::size_t>(d.width));
    target.as_string().assign(rest.substr(0, width));
    pos += d.width == 0 ? rest.size() : static_cast<std::size_t>(d.width);
    return;
  }
  if (d.kind == Kind::a) {
    const CharTarget& text = target.as_text();
    const std::size_t width = d.width == 0 ? text.length : static_cast<std::size_t>(d.width);
    const std::string_view field = take_field(record, pos, width);
    // A field wider than the variable gives its rightmost characters (the
    // field is blank-padded to its width where the record ends early).
    const std::size_t skip = width > text.length ? width - text.length : 0;
    text.assign(field.substr(std::min(skip, field.size())));
    return;
  }
  // I, F, ES: blanks anywhere in the field are ignored; a blank field is zero.
  const std::string_view field = take_field(record, pos, static_cast<std::size_t>(d.width));
  std::string value;
  for (char c : field)
    if (!is_blank(c)) value.push_back(c);
  convert_list_value(value.empty() ? std::string_view("0") : std::string_view(value), target, rules);
}

}  // namespace

Format Format::parse(std::string_view text) {
  Format format;
  if (!Parser(text).parse(format.descriptors_)) {
    format.descriptors_.clear();
    return format;
  }
  format.valid_ = true;
  for (std::size_t i = 0; i < format.descriptors_.size(); ++i)
    if (is_data(format.descriptors_[i].kind)) format.data_positions_.push_back(i);
  return format;
}

const Format& cached_format(FormatText format_text) {
  // A format is a constant, so where it is stored names it: the last one
  // used is checked first (a loop tends to use one), then all known places.
  // Equal texts stored in two places share one parsed format. Entries live
  // until the process ends and are never destroyed, so a statement during
  // exit still finds them.
  const std::string_view text = format_text.view();
  static const char* last_place = nullptr;
  static std::size_t last_size = 0;
  static const Format* last = nullptr;
  if (text.data() == last_place && text.size() == last_size) return *last;
  static auto& by_place = *new std::unordered_map<const char*, const Format*>;
  static auto& by_content = *new std::unordered_map<std::string_view, std::unique_ptr<Format>>;
  const Format*& known = by_place[text.data()];
  if (!known) {
    auto it = by_content.find(text);
    if (it == by_content.end()) it = by_content.emplace(text, std::make_unique<Format>(Format::parse(text))).first;
    known = it->second.get();
  }
  last_place = text.data();
  last_size = text.size();
  last = known;
  return *known;
}

void write_formatted(const Format& format, std::span<const OutItem> items, bool pending,
                     const FormattedRules& rules, RecordWriter& out) {
  check_statement(format, items);
  const std::vector<Descriptor>& descriptors = format.descriptors();
  // Each record is built where it goes (the unit's buffer, when it has one).
  const std::size_t longest = longest_record(descriptors, items);
  char* p = out.begin_record(longest);
  std::size_t next = 0;  // the next item
  std::size_t skipped = 0;  // columns passed over by nX and not yet written
  for (std::size_t i = 0;; ++i) {
    if (i == descriptors.size()) {
      if (next == items.size()) break;
      // Reversion: the record ends and the format starts again.
      out.end_record_at(p, false);
      p = out.begin_record(longest);
      skipped = 0;
      i = 0;
    }
    const Descriptor& d = descriptors[i];
    if (d.kind == Kind::x) {
      if (rules.drop_trailing_skips) {
        skipped += static_cast<std::size_t>(d.width);
      } else {
        p = std::fill_n(p, d.width, ' ');
      }
      continue;
    }
    if (d.kind == Kind::dollar) {
      pending = true;
      continue;
    }
    if (d.kind != Kind::literal && next == items.size()) break;  // a data descriptor without an item
    // Something is written: the columns skipped before it become blanks.
    p = std::fill_n(p, skipped, ' ');
    skipped = 0;
    if (d.kind == Kind::literal) {
      p = std::copy(d.text.begin(), d.text.end(), p);
    } else {
      p = put_item(p, d, items[next++], rules);
    }
  }
  // A record left pending is continued by the next statement from the
  // position nX reached, so its skipped columns stay.
  if (pending) p = std::fill_n(p, skipped, ' ');
  out.end_record_at(p, pending);
}

bool read_formatted(const Format& format, std::span<const InTarget> targets, RecordSource& source,
                    const ListInputRules& rules) {
  std::string_view record;
  check_statement(format, targets);
  const std::vector<Descriptor>& descriptors = format.descriptors();
  for (const Descriptor& d : descriptors)
    if (d.kind == Kind::literal) fail(ErrorKind::format_syntax);  // text cannot be read into
  if (!source.next_record(record)) return false;
  std::size_t pos = 0;   // the next column of the record
  std::size_t next = 0;  // the next target
  for (std::size_t i = 0;; ++i) {
    if (i == descriptors.size()) {
      if (next == targets.size()) break;
      // Reversion: the format starts again on the next record.
      if (!source.next_record(record)) fail(ErrorKind::end_of_file);
      pos = 0;
      i = 0;
    }
    const Descriptor& d = descriptors[i];
    if (d.kind == Kind::x) {
      pos += static_cast<std::size_t>(d.width);
    } else if (is_data(d.kind)) {
      if (next == targets.size()) break;
      read_item(record, pos, d, targets[next++], rules);
    }
  }
  return true;
}

}  // namespace recio
