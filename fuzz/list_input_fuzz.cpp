#include "fuzz/list_input_fuzz.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstring>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "core/error.hpp"
#include "core/floating_point.hpp"
#include "core/list_input.hpp"
#include "fuzz/fuzz_bytes.hpp"
#include "fuzz/fuzz_run.hpp"
#include "recio/recio.hpp"

namespace recio::fuzz {
namespace {

constexpr integer kUnit = 11;
constexpr const char* kFileName = "list.txt";
constexpr std::size_t kMaxTargets = 6;
constexpr std::array<std::size_t, 4> kTextLengths = {1, 3, 8, 20};

// One target of a statement, in a heap block of its own exact size.
class Slot {
 public:
  explicit Slot(unsigned code) : kind_(code % 8) {
    switch (kind_) {
      case 0: bytes_ = sizeof(integer); break;
      case 1: bytes_ = sizeof(single); break;
      case 2: bytes_ = sizeof(double); break;
      case 3: bytes_ = sizeof(bool); break;
      default: bytes_ = kTextLengths[kind_ - 4]; break;
    }
    memory_ = std::make_unique<unsigned char[]>(bytes_);
    // A known starting value: a logical must hold 0 or 1 to be read as one.
    std::memset(memory_.get(), kind_ >= 4 ? '#' : 0, bytes_);
  }

  InTarget target() {
    void* p = memory_.get();
    switch (kind_) {
      case 0: return InTarget(*static_cast<integer*>(p));
      case 1: return InTarget(*static_cast<single*>(p));
      case 2: return InTarget(*static_cast<double*>(p));
      case 3: return InTarget(*static_cast<bool*>(p));
      default: return InTarget(CharTarget{static_cast<char*>(p), bytes_});
    }
  }
  // A logical target must be left holding a logical value.
  void check() const {
    if (kind_ == 3 && memory_[0] > 1) broken("a logical target holds neither true nor false");
  }

 private:
  unsigned kind_;
  std::size_t bytes_ = 0;
  std::unique_ptr<unsigned char[]> memory_;
};

std::size_t records_in(std::string_view text) {
  const std::size_t ends = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  return ends + (text.empty() || text.back() == '\n' ? 0 : 1);
}

// The traps of the slate arithmetic armed while the statements run, as in a
// slate program; the layer's own work must never end the run by them.
class ArmedTraps {
 public:
  explicit ArmedTraps(Runtime& run, bool wanted) : armed_(wanted && run.dialect().trapped_exceptions() != 0) {
    if (armed_) run.start();
  }
  ~ArmedTraps() {
    if (armed_) arm_floating_point_traps(0);
  }
  ArmedTraps(const ArmedTraps&) = delete;
  ArmedTraps& operator=(const ArmedTraps&) = delete;

 private:
  bool armed_;
};

// The reading of one numeric value as the token rules say, made here on
// its own: an optional sign, digits with an optional point (at least one
// digit), an optional exponent (E, e, D or d, or with sign_only_exponent a
// bare sign, then an optional sign and digits), and then the end of the
// value or one of the dialect's terminators.
struct ReferenceNumber {
  std::optional<ErrorKind> failure;
  bool integer_form = true;
  std::string normal;  // sign, mantissa, "e" and exponent: what from_chars reads
};

ReferenceNumber reference_number(std::string_view s, const ListInputRules& rules) {
  ReferenceNumber r;
  std::size_t i = 0;
  if (s.empty()) {
    r.failure = ErrorKind::list_unknown_token;
    return r;
  }
  if (s[0] == '+' || s[0] == '-') {
    if (s[0] == '-') r.normal.push_back('-');
    ++i;
  } else if (!std::isdigit(static_cast<unsigned char>(s[0])) && s[0] != '.') {
    r.failure = ErrorKind::list_unknown_token;
    return r;
  }
  std::size_t digits = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(s[i]))) {
      ++digits;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
    r.normal.push_back(s[i]);
  }
  if (digits == 0) {
    r.failure = ErrorKind::list_syntax;
    return r;
  }
  r.integer_form = !point;
  if (i < s.size()) {
    const char c = s[i];
    const bool letter = std::string_view("eEdD").find(c) != std::string_view::npos;
    const bool sign = (c == '+' || c == '-') && rules.sign_only_exponent;
    if (letter || sign) {
      std::size_t j = letter ? i + 1 : i;
      std::string exponent;
      if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
        if (s[j] == '-') exponent.push_back('-');
        ++j;
      }
      const std::size_t first_digit = j;
      while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) exponent.push_back(s[j++]);
      if (j == first_digit) {
        r.failure = ErrorKind::list_syntax;
        return r;
      }
      r.normal += "e" + exponent;
      r.integer_form = false;
      i = j;
    }
  }
  if (i < s.size() && rules.number_terminators.find(s[i]) == std::string_view::npos) {
    r.failure = ErrorKind::list_syntax;
  }
  return r;
}

template <class Value>
std::optional<ErrorKind> converted(std::string_view token, Value& value, const ListInputRules& rules) {
  try {
    convert_list_value(token, InTarget(value), rules);
  } catch (const IoFailure& failure) {
    return failure.kind;
  }
  return std::nullopt;
}

template <class Real>
void check_real(std::string_view token, const ReferenceNumber& want, const ListInputRules& rules) {
  Real got = 0;
  const std::optional<ErrorKind> failure = converted(token, got, rules);
  if (want.failure) {
    if (failure != want.failure) broken("a real value: not the failure its form gives");
    return;
  }
  Real value = 0;
  const char* end = want.normal.data() + want.normal.size();
  const auto [ptr, ec] = std::from_chars(want.normal.data(), end, value);
  if (ec == std::errc::result_out_of_range) return;  // the layer's choice: zero or a conversion error
  if (ec != std::errc() || ptr != end) broken("the reference reading of a number failed");
  if (failure) broken("a real value of valid form failed");
  if (std::memcmp(&got, &value, sizeof value) != 0) broken("a real value is not the correctly rounded number");
}

// Checks the conversion of each value of the text's first record into an
// integer, a single and a double against the reference reading.
void check_conversions(std::string_view text, const ListInputRules& rules) {
  std::string_view record = text.substr(0, text.find('\n'));
  while (!record.empty()) {
    const std::size_t start = record.find_first_not_of(" \t,/");
    if (start == std::string_view::npos) break;
    record.remove_prefix(start);
    const std::size_t end = std::min(record.find_first_of(" \t,/"), record.size());
    const std::string_view token = record.substr(0, end);
    record.remove_prefix(end);
    if (token.find_first_of("'\"*") != std::string_view::npos || token.size() > 60) continue;
    const ReferenceNumber want = reference_number(token, rules);

    integer got = 0;
    const std::optional<ErrorKind> failure = converted(token, got, rules);
    if (want.failure) {
      if (failure != want.failure) broken("an integer value: not the failure its form gives");
    } else if (!want.integer_form) {
      if (failure != ErrorKind::list_not_integer) broken("a real number read into an integer is not refused as one");
    } else {
      integer value = 0;
      const char* end_of_digits = want.normal.data() + want.normal.size();
      const auto [ptr, ec] = std::from_chars(want.normal.data(), end_of_digits, value);
      if (ec != std::errc() || ptr != end_of_digits) {
        if (failure != ErrorKind::list_conversion) broken("an integer out of range is no conversion error");
      } else if (failure || got != value) {
        broken("an integer value is not its digits");
      }
    }
    check_real<single>(token, want, rules);
    check_real<double>(token, want, rules);
  }
}

}  // namespace

int fuzz_list_input(DialectFactory dialect, const std::uint8_t* data, std::size_t size) {
  FuzzBytes in(data, size);
  const unsigned flags = in.byte();
  const bool from_file = (flags & 1u) != 0;
  std::string program(in.take(in.byte() % 8 + 1));
  if (program.empty()) program.push_back('\0');
  const std::string_view text = in.rest();
  {
    // Values converted on their own, against the reference reading.
    FuzzRun run(dialect, {});
    check_conversions(text, run.runtime().dialect().list_input_rules());
  }

  if (from_file) FuzzRun::make_file(kFileName, text);
  FuzzRun run(dialect, from_file ? std::string_view{} : text);
  if (from_file) {
    const std::string file_path = FuzzRun::path(kFileName);
    integer status = -99;
    open_unit(kUnit, {.file = file_path, .status = "OLD", .action = "READ"}, iostat(status));
    if (status != 0) broken("the file of the input cannot be opened");
  }
  const UnitRef unit = from_file ? UnitRef(kUnit) : UnitRef(star);

  const std::size_t records = records_in(text);
  std::size_t cursor = 0;
  {
    const ArmedTraps traps(run.runtime(), (flags & 2u) != 0);
    for (std::size_t statement = 0;; ++statement) {
      if (statement > records) broken("read_list statements go on after every record was read");
      std::vector<Slot> slots;
      do {
        slots.emplace_back(static_cast<unsigned char>(program[cursor % program.size()]));
      } while ((static_cast<unsigned char>(program[cursor++ % program.size()]) & 8u) == 0 &&
               slots.size() < kMaxTargets);
      std::vector<InTarget> targets;
      for (Slot& slot : slots) targets.push_back(slot.target());
      integer status = -99;
      detail::read_list(unit, targets, &status);
      for (const Slot& slot : slots) slot.check();
      if (status == -99) broken("read_list left its status unset");
      if (status < -1) broken("read_list gave a negative status other than the end of the file");
      if (status == -1) break;
    }
  }
  run.end();
  if (from_file) FuzzRun::remove_file(kFileName);
  return 0;
}

}  // namespace recio::fuzz
