#include "core/list_input.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <optional>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/error.hpp"
#include "test_support/record_fixtures.hpp"

namespace recio {
namespace {

// The tokens of list-directed input without a dialect's extras.
const ListInputRules kTokens(false, "");

// Reads two singles that start as -1; returns them, or the failure.
struct TwoReals {
  single a = -1, b = -1;
  std::optional<ErrorKind> error;
};
TwoReals read_two(std::vector<std::string> lines) {
  Lines source(std::move(lines));
  TwoReals r;
  const InTarget targets[] = {r.a, r.b};
  try {
    if (!read_list_directed(source, targets, kTokens)) r.error = ErrorKind::end_of_file;
  } catch (const IoFailure& f) {
    r.error = f.kind;
  }
  return r;
}

TEST(ListInput, SeparatorsNullsSlashAndRepeats) {
  struct Case {
    std::vector<std::string> lines;
    single a, b;
  } cases[] = {
      {{"1 2"}, 1, 2},
      {{"1,2"}, 1, 2},
      {{"  1 ,  2  "}, 1, 2},
      {{"1\t2"}, 1, 2},
      {{"1", "2"}, 1, 2},
      {{"1", "", "  ", "2"}, 1, 2},     // empty lines supply nothing
      {{"1 2 3 4"}, 1, 2},              // the rest of the record is skipped
      {{"1 /"}, 1, -1},                 // slash: the second keeps its value
      {{"1/2"}, 1, -1},
      {{"/"}, -1, -1},
      {{",2"}, -1, 2},                  // a leading comma is a null value
      {{"1,,"}, 1, -1},
      {{"1,", ",3"}, 1, -1},            // comma, end of record, comma: a null between
      {{"2*5"}, 5, 5},
      {{"2*"}, -1, -1},                 // two null values
      {{"1*,7"}, -1, 7},
      {{"+1.5e1 -.5"}, 15, -0.5f},
      {{"5. 1d2"}, 5, 100},
      {{"1E-50 -1e-60"}, 0, -0.0f},     // too small for single: zero
  };
  for (const Case& c : cases) {
    const TwoReals r = read_two(c.lines);
    SCOPED_TRACE(c.lines.front());
    EXPECT_FALSE(r.error);
    EXPECT_EQ(r.a, c.a);
    EXPECT_EQ(r.b, c.b);
  }
}

TEST(ListInput, ValuesThatAreNotNumbers) {
  struct Case {
    std::string line;
    ErrorKind error;
    single a;  // what the first target holds afterwards
  } cases[] = {
      {"abc 1", ErrorKind::list_unknown_token, -1},
      {"1 x", ErrorKind::list_unknown_token, 1},  // the first value is kept
      {"1e", ErrorKind::list_syntax, -1},
      {"1.2.3", ErrorKind::list_syntax, -1},
      {"- 1", ErrorKind::list_syntax, -1},
      {"'1' 2", ErrorKind::list_syntax, -1},
      {"inf 1", ErrorKind::list_unknown_token, -1},
      {"0*1 2", ErrorKind::list_syntax, -1},
      {"1e39 1", ErrorKind::list_conversion, -1},
      {"-3.5e38 1", ErrorKind::list_conversion, -1},
  };
  for (const Case& c : cases) {
    const TwoReals r = read_two({c.line});
    SCOPED_TRACE(c.line);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(*r.error, c.error);
    EXPECT_EQ(r.a, c.a);
  }
}

TEST(ListInput, EndOfInputBeforeEveryTargetHasAValue) {
  EXPECT_EQ(read_two({}).error, ErrorKind::end_of_file);
  const TwoReals partial = read_two({"7", ""});
  EXPECT_EQ(partial.error, ErrorKind::end_of_file);
  EXPECT_EQ(partial.a, 7);
  EXPECT_EQ(partial.b, -1);
  // After a slash the input may end: nothing more is wanted.
  EXPECT_FALSE(read_two({"7 /"}).error);
}

TEST(ListInput, IntegersDoublesAndLogicals) {
  integer i = 0;
  double d = 0;
  bool l = false;
  struct Case {
    std::string line;
    std::optional<ErrorKind> error;
  };
  const auto read = [&](std::string line) -> std::optional<ErrorKind> {
    Lines source({std::move(line)});
      const InTarget targets[] = {i, d, l};
    try {
      if (!read_list_directed(source, targets, kTokens)) return ErrorKind::end_of_file;
    } catch (const IoFailure& f) {
      return f.kind;
    }
    return std::nullopt;
  };
  EXPECT_FALSE(read("+12 0.1 .TRUE."));
  EXPECT_EQ(i, 12);
  EXPECT_EQ(d, 0.1);
  EXPECT_TRUE(l);
  EXPECT_FALSE(read("-2147483648 1d-310 f"));
  EXPECT_EQ(i, -2147483648);
  EXPECT_GT(d, 0);  // a subnormal double, read as such
  EXPECT_FALSE(l);
  // One repeated value goes to targets of different types.
  EXPECT_FALSE(read("2*7 t"));
  EXPECT_EQ(i, 7);
  EXPECT_EQ(d, 7.0);
  EXPECT_EQ(read("2*7.5 t"), ErrorKind::list_not_integer);
  EXPECT_EQ(read("2147483648 0 t"), ErrorKind::list_conversion);
  EXPECT_EQ(read("1.5 0 t"), ErrorKind::list_not_integer);
  EXPECT_EQ(read("1e3 0 t"), ErrorKind::list_not_integer);
  EXPECT_EQ(read("x 0 t"), ErrorKind::list_unknown_token);
  EXPECT_EQ(read("1 1e309 t"), ErrorKind::list_conversion);
  EXPECT_EQ(read("1 0 yes"), ErrorKind::list_unknown_token);
}

TEST(ListInput, CharacterTargets) {
  struct Case {
    std::vector<std::string> lines;
    std::string first, second;  // character(4) and character(1) targets
  } cases[] = {
      {{"abc y"}, "abc ", "y"},
      {{"abcdef yes"}, "abcd", "y"},                 // cut to the target's length
      {{"'a b,c' Y"}, "a b,", "Y"},                  // quoted: blanks and commas kept
      {{"\"it's\" n"}, "it's", "n"},
      {{"'it''s' n"}, "it's", "n"},                  // a doubled delimiter is one
      {{"12,3"}, "12  ", "3"},                       // unquoted text ends at a comma
      {{"'ab", "cd' z"}, "abcd", "z"},               // a quoted value may go on over a record end
      {{"2*'q'"}, "q   ", "q"},
      {{"2*1.5"}, "1.5 ", "1"},                      // a number is text to a character target
      {{"-1e5x 7"}, "-1e5", "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.front());
    Lines source(c.lines);
    char a[4], b[1];
      const InTarget targets[] = {CharTarget{a, 4}, CharTarget{b, 1}};
    ASSERT_NO_THROW(read_list_directed(source, targets, kTokens));
    EXPECT_EQ(std::string(a, 4), c.first);
    EXPECT_EQ(std::string(b, 1), c.second);
  }
}

TEST(ListInput, EachStatementStartsWithANewRecord) {
  Lines source({"1 2", "3"});
  integer a = 0;
  const InTarget first[] = {a};
  read_list_directed(source, first, kTokens);
  EXPECT_EQ(a, 1);
  read_list_directed(source, first, kTokens);
  EXPECT_EQ(a, 3);  // the 2 was left behind with its record
  // A statement without targets still consumes a record.
  Lines more({"x", "5"});
  read_list_directed(more, {}, kTokens);
  read_list_directed(more, first, kTokens);
  EXPECT_EQ(a, 5);
}

}  // namespace
}  // namespace recio

namespace recio {
namespace {

// Numbers are read exactly as from_chars reads them, whichever way the
// layer takes: a large sample of decimal forms of every length and exponent.
TEST(ListInput, NumbersReadAsFromCharsReadsThem) {
  std::mt19937 random(1213);
  int mismatches = 0;
  for (int i = 0; i < 300000; ++i) {
    std::string text;
    if (random() % 4 == 0) text.push_back('-');
    const int digits = 1 + static_cast<int>(random() % 19);
    const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point) text.push_back('.');
      text.push_back(static_cast<char>('0' + random() % 10));
    }
    if (random() % 3 == 0) text += "e" + std::to_string(static_cast<int>(random() % 50) - 25);
    // Beyond the type's range both fail (too large) or give zero (too small).
    float f = 0, f_expected = 0;
    double d = 0, d_expected = 0;
    try {
      convert_list_value(text, InTarget(f), kTokens);
    } catch (const IoFailure&) {
      f = std::numeric_limits<float>::infinity();
    }
    convert_list_value(text, InTarget(d), kTokens);
    if (std::from_chars(text.data(), text.data() + text.size(), f_expected).ec != std::errc()) {
      f_expected = std::fabs(std::strtof(text.c_str(), nullptr)) < 1 ? (text[0] == '-' ? -0.0f : 0.0f)
                                                                      : std::numeric_limits<float>::infinity();
    }
    std::from_chars(text.data(), text.data() + text.size(), d_expected);
    if (std::bit_cast<std::uint32_t>(f) != std::bit_cast<std::uint32_t>(f_expected) ||
        std::bit_cast<std::uint64_t>(d) != std::bit_cast<std::uint64_t>(d_expected)) {
      if (++mismatches < 5) ADD_FAILURE() << text << " reads as " << f << " / " << d;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace recio
