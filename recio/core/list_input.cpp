#include "core/list_input.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <optional>

#include "core/byte_streams.hpp"
#include "core/error.hpp"

namespace recio {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
// The characters that end a value: blanks, comma and slash.
constexpr std::array<bool, 256> kEndsValue = [] {
  std::array<bool, 256> ends{};
  for (const char c : {' ', '\t', ',', '/'}) ends[static_cast<unsigned char>(c)] = true;
  return ends;
}();
bool ends_value(char c) { return kEndsValue[static_cast<unsigned char>(c)]; }

// The form of a number at the start of a value: an optional sign, digits
// with an optional point (at least one digit), and an optional exponent (E
// or D, or with sign_only_exponent just a sign, then an optional sign and
// digits).
struct NumberForm {
  bool negative = false;
  bool integer_form = true;   // no point and no exponent
  std::string_view mantissa;  // digits and point
  std::string_view exponent;  // optional sign and digits, empty if none
  std::string_view text;      // the whole number
  bool plain = true;          // from_chars reads `text` as it is (no plus sign, no D or sign-only exponent)
  // The mantissa's digits as one integer and how many follow the point,
  // while they fit 19 digits (`digits_fit`).
  std::uint64_t digit_value = 0;
  int fraction_digits = 0;
  bool digits_fit = true;
};

std::size_t digits_from(std::string_view s, std::size_t i) {
  while (i < s.size() && is_digit(s[i])) ++i;
  return i;
}

// How a scan for a number ended. A plain enum, not an optional: an optional
// returned through memory is written in two parts and read in one, which
// stalls the processor on every value.
enum class Scan { number, unknown_token, syntax };

ErrorKind failure_of(Scan scan) {
  return scan == Scan::unknown_token ? ErrorKind::list_unknown_token : ErrorKind::list_syntax;
}

// Scans a number from the start of s up to the first character that cannot
// continue it, into `form` (which starts out as a NumberForm{}), or says why
// s does not start with one.
Scan scan_number(std::string_view s, const ListInputRules& rules, NumberForm& form) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    form.negative = s[i] == '-';
    form.plain = !(s[i] == '+');
    ++i;
  } else if (s.empty() || !(is_digit(s[0]) || s[0] == '.')) {
    return Scan::unknown_token;
  }
  const std::size_t mantissa_start = i;
  // The digits accumulate into one integer; past 19 of them it may wrap,
  // and digits_fit says it is not to be used.
  std::uint64_t value = 0;
  const std::size_t integer_start = i;
  while (i < s.size() && is_digit(s[i])) value = value * 10 + static_cast<std::uint64_t>(s[i++] - '0');
  std::size_t digits = i - integer_start;
  const bool point = i < s.size() && s[i] == '.';
  if (point) {
    const std::size_t fraction_start = ++i;
    while (i < s.size() && is_digit(s[i])) value = value * 10 + static_cast<std::uint64_t>(s[i++] - '0');
    form.fraction_digits = static_cast<int>(std::min<std::size_t>(i - fraction_start, 19));
    digits += i - fraction_start;
  }
  if (digits == 0) return Scan::syntax;
  form.digits_fit = digits <= 19;
  form.digit_value = value;
  form.mantissa = s.substr(mantissa_start, i - mantissa_start);
  form.integer_form = !point;
  if (i < s.size()) {
    const char c = s[i];
    const bool letter = c == 'e' || c == 'E' || c == 'd' || c == 'D';
    const bool sign = (c == '+' || c == '-') && rules.sign_only_exponent;
    if (letter || sign) {
      const std::size_t exponent_start = letter ? i + 1 : i;
      std::size_t j = exponent_start;
      if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
      const std::size_t exponent_end = digits_from(s, j);
      if (exponent_end == j) return Scan::syntax;
      form.exponent = s.substr(exponent_start, exponent_end - exponent_start);
      form.integer_form = false;
      if (c != 'e' && c != 'E') form.plain = false;
      i = exponent_end;
    }
  }
  form.text = s.substr(0, i);
  return Scan::number;
}

// The number a whole value holds; fails with list_unknown_token when the
// value cannot start a number, and with list_syntax when the number is
// malformed or followed by a character that may not end it.
NumberForm number_form(std::string_view s, const ListInputRules& rules) {
  NumberForm form;
  if (const Scan scan = scan_number(s, rules, form); scan != Scan::number) fail(failure_of(scan));
  const std::size_t end = form.text.size();
  if (end < s.size() && rules.number_terminators.find(s[end]) == std::string_view::npos) {
    fail(ErrorKind::list_syntax);
  }
  return form;
}

// The decimal exponent n of a number, 10^(n-1) <= |value| < 10^n (1 for
// 1.5, -2 for 0.001), clamped; nullopt when every digit is zero.
std::optional<long> magnitude(const NumberForm& form) {
  const std::string_view m = form.mantissa;
  const std::size_t point = std::min(m.find('.'), m.size());
  const std::size_t first = m.find_first_of("123456789");
  if (first == std::string_view::npos) return std::nullopt;
  const long n = first < point ? static_cast<long>(point - first) : -static_cast<long>(first - point - 1);
  std::string_view e = form.exponent;
  const bool negative = !e.empty() && e[0] == '-';
  if (!e.empty() && (e[0] == '+' || e[0] == '-')) e.remove_prefix(1);
  long exp = 0;
  for (char c : e) exp = std::min(exp * 10 + (c - '0'), 1'000'000'000L);
  return n + (negative ? -exp : exp);
}

// The largest integer and power of ten that Real holds exactly: a quotient
// or product of two such values is correctly rounded by one operation.
template <class Real>
struct ExactRange;
template <>
struct ExactRange<float> {
  static constexpr std::uint64_t kLargestInteger = std::uint64_t{1} << 24;
  static constexpr int kLargestPower = 10;
};
template <>
struct ExactRange<double> {
  static constexpr std::uint64_t kLargestInteger = std::uint64_t{1} << 53;
  static constexpr int kLargestPower = 22;
};

template <class Real>
constexpr Real power_of_ten(int n) {
  Real p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// The number read the quick way when its digits and its power of ten are
// exact in Real: the one division or multiplication is correctly rounded,
// as from_chars would round. Nothing when they are not.
template <class Real>
std::optional<Real> quick_value(const NumberForm& form) {
  static constexpr std::array<Real, ExactRange<Real>::kLargestPower + 1> kPowers = [] {
    std::array<Real, ExactRange<Real>::kLargestPower + 1> powers{};
    for (int i = 0; i <= ExactRange<Real>::kLargestPower; ++i) powers[static_cast<std::size_t>(i)] = power_of_ten<Real>(i);
    return powers;
  }();
  if (!form.digits_fit || form.digit_value > ExactRange<Real>::kLargestInteger) return std::nullopt;
  const std::uint64_t digits = form.digit_value;
  int exponent = -form.fraction_digits;
  if (!form.exponent.empty()) {
    std::string_view e = form.exponent;
    const bool negative = e[0] == '-';
    if (e[0] == '+' || e[0] == '-') e.remove_prefix(1);
    if (e.size() > 3) return std::nullopt;
    int value = 0;
    for (const char c : e) value = value * 10 + (c - '0');
    exponent += negative ? -value : value;
  }
  if (exponent < -ExactRange<Real>::kLargestPower || exponent > ExactRange<Real>::kLargestPower) return std::nullopt;
  Real result = static_cast<Real>(digits);
  if (exponent < 0) {
    result /= kPowers[static_cast<std::size_t>(-exponent)];
  } else {
    result *= kPowers[static_cast<std::size_t>(exponent)];
  }
  return form.negative ? -result : result;
}

template <class Real>
void convert_real(const NumberForm& form, Real& target) {
  if (const auto quick = quick_value<Real>(form)) {
    target = *quick;
    return;
  }
  // from_chars takes no plus sign and no D exponent: a number with them is
  // handed over in its normal form.
  std::string normal;
  std::string_view text = form.text;
  if (!form.plain) {
    normal.reserve(form.mantissa.size() + form.exponent.size() + 2);
    if (form.negative) normal.push_back('-');
    normal.append(form.mantissa);
    if (!form.exponent.empty()) {
      normal.push_back('e');
      normal.append(form.exponent[0] == '+' ? form.exponent.substr(1) : form.exponent);
    }
    text = normal;
  }
  Real result{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
  if (ec == std::errc::result_out_of_range) {
    // Too small for the type reads as zero; too large cannot be held.
    const auto m = magnitude(form);
    if (m && *m > 0) fail(ErrorKind::list_conversion);
    result = form.negative ? -Real(0) : Real(0);
  } else if (ec != std::errc() || end != text.data() + text.size()) {
    fail(ErrorKind::list_syntax);
  }
  target = result;
}

void convert_integer(const NumberForm& form, integer& target) {
  if (!form.integer_form) fail(ErrorKind::list_not_integer);
  // from_chars takes a minus sign but no plus sign.
  const std::string_view digits = form.negative ? form.text : form.mantissa;
  integer result = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
  if (ec != std::errc() || end != digits.data() + digits.size()) fail(ErrorKind::list_conversion);
  target = result;
}

// A number into a numeric target; false for a target of another type.
bool convert_number(const NumberForm& form, const InTarget& target) {
  switch (target.type()) {
    case ItemType::integer_item:
      convert_integer(form, target.as_integer());
      return true;
    case ItemType::single_item:
      convert_real(form, target.as_single());
      return true;
    case ItemType::double_item:
      convert_real(form, target.as_double());
      return true;
    default:
      return false;
  }
}

}  // namespace

void convert_list_value(std::string_view value, const InTarget& target, const ListInputRules& rules) {
  switch (target.type()) {
    case ItemType::integer_item:
    case ItemType::single_item:
    case ItemType::double_item:
      convert_number(number_form(value, rules), target);
      return;
    case ItemType::logical_item: {
      if (!value.empty() && value[0] == '.') value.remove_prefix(1);
      const char c = value.empty() ? '\0' : value[0];
      if (c == 't' || c == 'T') {
        target.as_logical() = true;
      } else if (c == 'f' || c == 'F') {
        target.as_logical() = false;
      } else {
        fail(ErrorKind::list_unknown_token);
      }
      return;
    }
    case ItemType::character_item:
      target.as_text().assign(value);
      return;
    case ItemType::text_item:
      target.as_string().assign(value);
      return;
  }
}

namespace {

// Walks the records of one statement and yields its values.
class ValueScanner {
 public:
  // `longest` is the most characters of a quoted value any target of the
  // statement can take: the rest is passed over, not kept.
  ValueScanner(RecordSource& source, std::string_view first_record, std::size_t longest, const ListInputRules& rules)
      : source_(source), record_(first_record), longest_(longest), rules_(rules) {}

  enum class Kind { value, null, slash };
  struct Token {
    Kind kind = Kind::null;
    bool quoted = false;
    std::string_view text{};  // the value (quotes removed, doubled quotes undone)
    long repeat = 1;
    // The value is a number and nothing else, read while the value's end
    // was found: number() is its form.
    bool is_number = false;
  };

  // The next value into `token`, filled in place.
  void next(Token& token) {
    token.quoted = false;
    token.repeat = 1;
    token.is_number = false;
    for (;;) {
      while (pos_ < record_.size() && is_blank(record_[pos_])) ++pos_;
      if (pos_ == record_.size()) {
        next_record();
        continue;
      }
      const char c = record_[pos_];
      if (c == ',') {
        ++pos_;
        if (after_comma_) {
          token.kind = Kind::null;
          return;
        }
        after_comma_ = true;
        continue;
      }
      if (c == '/') {
        token.kind = Kind::slash;
        return;
      }
      after_comma_ = false;
      value(token);
      return;
    }
  }

  const NumberForm& number() const { return number_; }

 private:
  void next_record() {
    if (!source_.next_record(record_)) fail(ErrorKind::end_of_file);
    pos_ = 0;
  }

  bool value_ends_at(std::size_t i) const { return i == record_.size() || ends_value(record_[i]); }

  Scan scan_number_here() {
    number_ = NumberForm{};
    return scan_number(record_.substr(pos_), rules_, number_);
  }

  // The value at pos_. A number is read in the same pass that finds where
  // the value ends; the token's text is all its characters either way
  // (valid until the next record is read).
  void value(Token& token) {
    token.kind = Kind::value;
    Scan scan = scan_number_here();
    // A repeat count: digits right before an asterisk.
    const std::size_t length = number_.text.size();
    if (scan == Scan::number && number_.integer_form && is_digit(record_[pos_]) && pos_ + length < record_.size() &&
        record_[pos_ + length] == '*') {
      const long r = number_.digits_fit && number_.digit_value < 1'000'000'000
                         ? static_cast<long>(number_.digit_value)
                         : 1'000'000'000L;
      if (r == 0) fail(ErrorKind::list_syntax);
      token.repeat = r;
      pos_ += length + 1;
      if (value_ends_at(pos_)) {
        token.kind = Kind::null;
        return;
      }
      scan = scan_number_here();
    }
    const char c = record_[pos_];
    if (c == '\'' || c == '"') {
      quoted(c);
      token.quoted = true;
      token.text = text_;
      return;
    }
    const std::size_t start = pos_;
    if (scan == Scan::number && value_ends_at(pos_ + number_.text.size())) {
      pos_ += number_.text.size();
      token.is_number = true;
    } else {
      while (pos_ < record_.size() && !ends_value(record_[pos_])) ++pos_;
    }
    token.text = record_.substr(start, pos_ - start);
  }

  // A quoted value; it may go on over the end of a record.
  void quoted(char delimiter) {
    text_.clear();
    ++pos_;
    for (;;) {
      if (pos_ == record_.size()) {
        next_record();
        continue;
      }
      const char c = record_[pos_++];
      if (c != delimiter) {
        if (text_.size() < longest_) text_.push_back(c);
        continue;
      }
      if (pos_ < record_.size() && record_[pos_] == delimiter) {
        if (text_.size() < longest_) text_.push_back(c);
        ++pos_;
        continue;
      }
      break;
    }
    if (pos_ < record_.size() && !ends_value(record_[pos_])) fail(ErrorKind::list_syntax);
  }

  RecordSource& source_;
  std::string_view record_;
  std::size_t longest_;
  const ListInputRules& rules_;
  NumberForm number_;
  std::size_t pos_ = 0;
  bool after_comma_ = true;  // a comma at the very start is a null value
  std::string text_;
};

}  // namespace

bool read_list_directed(RecordSource& source, std::span<const InTarget> targets, const ListInputRules& rules) {
  std::string_view first;
  if (!source.next_record(first)) return false;
  // A numeric or logical target takes no quoted value at all; a character
  // target takes its length; a text of any length up to a record's limit.
  std::size_t longest = 0;
  for (const InTarget& target : targets) {
    if (target.type() == ItemType::character_item) longest = std::max(longest, target.as_text().length);
    if (target.type() == ItemType::text_item) longest = InputBuffer::kLongestRecord;
  }
  ValueScanner scanner(source, first, longest, rules);
  ValueScanner::Token token;
  long left = 0;  // copies of `token` still to hand out
  for (const InTarget& target : targets) {
    if (left == 0) {
      scanner.next(token);
      if (token.kind == ValueScanner::Kind::slash) return true;
      left = token.repeat;
    }
    --left;
    if (token.kind == ValueScanner::Kind::null) continue;
    const bool text = target.type() == ItemType::character_item || target.type() == ItemType::text_item;
    if (token.quoted && !text) fail(ErrorKind::list_syntax);
    if (!(token.is_number && convert_number(scanner.number(), target))) convert_list_value(token.text, target, rules);
  }
  return true;
}

}  // namespace recio
