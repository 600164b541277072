/*
 * Checks the amber list-directed layout from two sides. put_real_field is called directly with the
 * single (15, 7, 2) and double (25, 16, 3) shapes. write_list_items is run over item lists, and
 * the records it produces are compared whole. The real cases sit on the edge of the fixed/exponent
 * choice, on rounding ties and on signs. The record cases sit on the 80-character rule, where a
 * separator or a field that would reach column 80 starts a new record.
 */
#include "amber/list_layout.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "test_support/record_fixtures.hpp"

namespace recio::amber {
namespace {

// The float is widened to put_real_field's double, so the digits are those of the float's exact
// value; 32 bytes exceed the 15 columns written.
std::string single_field(float value) {
  char field[32];
  const char* end = put_real_field(field, value, 15, 7, 2);
  return std::string(static_cast<const char*>(field), end);
}

std::string double_field(double value) {
  char field[32];
  const char* end = put_real_field(field, value, 25, 16, 3);
  return std::string(static_cast<const char*>(field), end);
}

// Worked choice: 0.1f rounds to eight digits as 1.0000000E-01, so k = 0 and the fixed form keeps 7
// - 0 decimals, "0.1000000", right-justified in 15 - 4 = 11 columns, then 4 blanks. 1.0e7f gives k
// = 8, which is past d = 7, so it takes the exponent form.
TEST(AmberLayout, SingleFields) {
  struct Case {
    float value;
    const char* field;
  } cases[] = {
      {1.5f, "   1.500000    "},
      {0.001f, "  1.0000000E-03"},
      {123456789.0f, "  1.2345679E+08"},  // stored as 123456792
      {0.0f, "   0.000000    "},
      {-2.5f, "  -2.500000    "},
      {0.1f, "  0.1000000    "},
      {9999999.0f, "   9999999.    "},
      {1.0e7f, "  1.0000000E+07"},
      {0.05f, "  5.0000001E-02"},          // 0.0500000007...: k = -1 at eight digits
      {0.099999994f, "  9.9999994E-02"},   // the single just below 0.1
      {-0.12345678f, " -0.1234568    "},
      {99999.99f, "   99999.99    "},      // stored as 99999.9921875
      {std::numeric_limits<float>::max(), "  3.4028235E+38"},
      {std::numeric_limits<float>::denorm_min(), "  1.4012985E-45"},
      // Exact decimal ties round to the even digit.
      {0x1p-12f, "  2.4414062E-04"},       // 0.000244140625
      {1234568.5f, "   1234568.    "},
      {1234567.5f, "   1234568.    "},
      // A negative zero is zero.
      {-0.0f, "   0.000000    "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(single_field(c.value), c.field);
  }
}

// With d = 16 the fixed form reaches further. 1.0e7 has k = 8 and keeps 8 decimals.
// 9999999999999998 (17 digits) has k = 16 and keeps none. 1.0e16 has k = 17, past d, so it takes
// the exponent form with three exponent digits.
TEST(AmberLayout, DoubleFields) {
  struct Case {
    double value;
    const char* field;
  } cases[] = {
      {1.5, "   1.500000000000000     "},
      {0.001, "  1.0000000000000000E-003"},
      {123456789.0, "   123456789.0000000     "},
      {0.0, "   0.000000000000000     "},
      {-2.5, "  -2.500000000000000     "},
      {0.1, "  0.1000000000000000     "},
      {9999999.0, "   9999999.000000000     "},
      {1.0e7, "   10000000.00000000     "},
      {1.0 / 3.0, "  0.3333333333333333     "},
      {9999999999999998.0, "   9999999999999998.     "},
      {1.0e16, "  1.0000000000000000E+016"},
      {0.09999999999999999, "  9.9999999999999992E-002"},
      {std::numeric_limits<double>::max(), "  1.7976931348623157E+308"},
      {-std::numeric_limits<double>::denorm_min(), " -4.9406564584124654E-324"},
      {-0.0, "   0.000000000000000     "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(double_field(c.value), c.field);
  }
}

// The sign of a NaN is not shown: -NAN still writes "NaN" right-justified.
TEST(AmberLayout, ValuesThatAreNotFiniteFillTheirField) {
  EXPECT_EQ(single_field(INFINITY), "       Infinity");
  EXPECT_EQ(single_field(-INFINITY), "      -Infinity");
  EXPECT_EQ(single_field(NAN), "            NaN");
  EXPECT_EQ(double_field(-INFINITY), "                -Infinity");
  EXPECT_EQ(double_field(-NAN), "                      NaN");
}

// Hands write_list_items and the items to lay_out_both_ways; the tests read the result as one
// string per record.
std::vector<std::string> lay_out(std::initializer_list<OutItem> items) {
  return lay_out_both_ways(write_list_items, items);
}

using Lines = std::vector<std::string>;

const std::string kSingle15 = "   1.500000    ";

// The 12-column field of a one-digit integer.
std::string digit(int d) { return std::string(11, ' ') + static_cast<char>('0' + d); }

// Trace of "the seventh integer wraps": six fields take 1 + 6 x 12 + 5 = 78 characters. The
// separator brings this to 79, still below 80, so it is written. The seventh field would bring 79
// + 12 to 91, so the record ends at 79 with its trailing blank, and the field opens a new record
// behind that record's blank. The same rule wraps the separator after a 78-character text, giving
// two blanks before the next field.
TEST(AmberLayout, Records) {
  const std::string text78(78, 'a');
  const std::string text100(100, 'b');
  struct Case {
    const char* what;
    Lines got;
    Lines expected;
  } cases[] = {
      {"no items: an empty record", lay_out({}), Lines{""}},
      {"a text behind the record's blank", lay_out({"Input x: "}), Lines{" Input x: "}},
      {"texts are joined", lay_out({"The file", "Task1.dat"}), Lines{" The fileTask1.dat"}},
      {"a text and an integer", lay_out({"Capital letters: ", 3}), Lines{" Capital letters:             3"}},
      {"a text and a single", lay_out({"x =", 1.5f}), Lines{" x = " + kSingle15}},
      {"numbers and texts", lay_out({-5, "a", "b", 123456789}),
       Lines{"           -5 ab    123456789"}},
      {"logicals", lay_out({true, false}), Lines{"  T  F"}},
      {"six integers fill 78 characters", lay_out({1, 2, 3, 4, 5, 6}),
       Lines{" " + digit(1) + " " + digit(2) + " " + digit(3) + " " + digit(4) + " " + digit(5) + " " + digit(6)}},
      {"the seventh integer wraps", lay_out({1, 2, 3, 4, 5, 6, 7}),
       Lines{" " + digit(1) + " " + digit(2) + " " + digit(3) + " " + digit(4) + " " + digit(5) + " " + digit(6) + " ",
             " " + digit(7)}},
      {"the fifth single wraps", lay_out({1.5f, 1.5f, 1.5f, 1.5f, 1.5f}),
       Lines{" " + kSingle15 + " " + kSingle15 + " " + kSingle15 + " " + kSingle15 + " ", " " + kSingle15}},
      {"a separator that reaches column 80 wraps too", lay_out({text78, 3}),
       Lines{" " + text78, "  " + digit(3)}},
      {"joined texts wrap", lay_out({text78, "cd"}), Lines{" " + text78, " cd"}},
      {"a text longer than a record stands alone", lay_out({1, text100, 2}),
       Lines{" " + digit(1) + " ", " " + text100, "  " + digit(2)}},
      {"a long first text is not preceded by an empty record", lay_out({text100}), Lines{" " + text100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.got, c.expected);
  }
}

// The five singles stop at 1 + 4 x 15 + 4 separators = 65 characters, because the fifth field
// would take 65 + 15 to 80, which is the limit.
TEST(AmberLayout, RecordLengthsOfTheWorkedStatements) {
  EXPECT_EQ(lay_out({"Capital letters: ", 3})[0].size(), 31u);
  const Lines five = lay_out({1.5f, 1.5f, 1.5f, 1.5f, 1.5f});
  EXPECT_EQ(five[0].size(), 65u);
  EXPECT_EQ(lay_out({1, 2, 3, 4, 5, 6})[0].size(), 78u);
  EXPECT_EQ(lay_out({1, 2, 3, 4, 5, 6, 7})[0].size(), 79u);
}

TEST(AmberLayout, ThreeDoublesFitARecord) {
  // The blank and three fields with their separators take 79 characters;
  // the fourth field would reach 105.
  const Lines lines = lay_out({2.0, 2.0, 2.0, 2.0});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 79u);
  // The second record is the record's blank followed by the 25-column field, whose own three
  // leading blanks make four in all.
  EXPECT_EQ(lines[1], "    2.000000000000000     ");
}

}  // namespace
}  // namespace recio::amber
