/*
 * Checks cobalt's real fields directly through put_real_field, using the single (15, 7, 2) and
 * double (24, 15, 3) shapes. It also checks the records write_list_items builds, as gathered by
 * lay_out_both_ways, including when an item moves to a record of its own.
 */
#include "cobalt/list_layout.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "test_support/record_fixtures.hpp"

namespace recio::cobalt {
namespace {

// 32 characters hold the widest 24-column field. Single values are narrowed to float first, so the
// stored float decides the digits.
std::string real_field(double value, bool is_double) {
  char field[32];
  const char* end = is_double ? put_real_field(field, value, 24, 15, 3)
                              : put_real_field(field, static_cast<float>(value), 15, 7, 2);
  return std::string(static_cast<const char*>(field), end);
}

// 1234567 and 9999999 have exponent 6, below 7, so they take the fixed form with no digit after
// the point. 12345678 has exponent 7 and takes the exponent form with eight digits. Both zeros
// print unsigned.
TEST(CobaltLayout, SingleFields) {
  struct Case {
    float value;
    const char* field;
  } cases[] = {
      {1.5f, "   1.500000    "},
      {0.1f, "  0.1000000    "},
      {-0.5f, " -0.5000000    "},
      {0.001f, "  1.0000000E-03"},
      {1234567.0f, "   1234567.    "},
      {9999999.0f, "   9999999.    "},
      {12345678.0f, "  1.2345678E+07"},
      {123456789.0f, "  1.2345679E+08"},   // stored as 123456792
      {0.0f, "  0.0000000E+00"},
      {-0.0f, "  0.0000000E+00"},
      {0.099999999f, "  0.1000000    "},    // rounds up to 0.1 at seven digits: fixed
      {0.01f, "  1.0000000E-02"},         // 0.0099999997...: exponent of N, digits exactly 1
      {0.05f, "  5.0000001E-02"},
      {-4.9961113e-08f, " -4.9961113E-08"},
      {11013.23f, "   11013.23    "},
      {std::numeric_limits<float>::max(), "  3.4028235E+38"},
      {1e-45f, "  1.4012985E-45"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(real_field(c.value, false), c.field);
  }
}

// 999999999999999 has exponent 14, below 15, and stays fixed. 9999999999999999.0 has exponent 16
// at fifteen digits, so it takes the exponent form.
TEST(CobaltLayout, DoubleFields) {
  struct Case {
    double value;
    const char* field;
  } cases[] = {
      {1.0 / 3.0, "  0.333333333333333     "},
      {2.0, "   2.00000000000000     "},
      {0.001, "  1.000000000000000E-003"},
      {0.0, "  0.000000000000000E+000"},
      {0.4621171572600098, "  0.462117157260010     "},
      {-1e300, " -1.000000000000000E+300"},
      {999999999999999.0, "   999999999999999.     "},
      {9999999999999999.0, "  1.000000000000000E+016"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(real_field(c.value, true), c.field);
  }
}

// Words are right-justified in the full width, with no trailing exponent blanks.
TEST(CobaltLayout, ValuesThatAreNotFiniteFillTheirField) {
  EXPECT_EQ(real_field(INFINITY, false), "       Infinity");
  EXPECT_EQ(real_field(-INFINITY, true), "               -Infinity");
  EXPECT_EQ(real_field(NAN, false), "            NaN");
}

std::vector<std::string> lay_out(std::initializer_list<OutItem> items) {
  return lay_out_both_ways(write_list_items, items);
}

TEST(CobaltLayout, Records) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(lay_out({"Input x: "}), Lines{" Input x: "});
  EXPECT_EQ(lay_out({}), Lines{" "});
  // 22 columns: the record's blank, six characters of text, then the 15-column field.
  EXPECT_EQ(lay_out({"Res = ", 1.5f}), Lines{" Res =    1.500000    "});
  EXPECT_EQ(lay_out({"Res = ", 1.5f})[0].size(), 22u);
  // 1 + 23 + 15 = 39.
  EXPECT_EQ(lay_out({"(exp(x) + exp(-x))/2 = ", 1.5f})[0].size(), 39u);
  EXPECT_EQ(lay_out({"a", "b"}), Lines{" ab"});                       // texts join
  EXPECT_EQ(lay_out({-5, 7}), Lines{"          -5           7"});    // numbers join, no leading blank
  EXPECT_EQ(lay_out({1, "x", "y", 2}), Lines{"           1 xy           2"});
  EXPECT_EQ(lay_out({"f(0.5)=", 0.4621171572600098}), Lines{" f(0.5)=  0.462117157260010     "});
}

TEST(CobaltLayout, AnItemThatDoesNotFitStartsANewRecord) {
  // Six integers take 72 columns; the seventh would reach 84.
  const auto lines = lay_out({1, 2, 3, 4, 5, 6, 7});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 72u);
  EXPECT_EQ(lines[1], "           7");
  // Text gets its own leading blank on the new record.
  const std::string text(70, 'a');
  // The blank plus 70 characters take 71 columns, and the 15-column field would reach 86.
  const auto wrapped = lay_out({text, 1.5f});
  ASSERT_EQ(wrapped.size(), 2u);
  EXPECT_EQ(wrapped[0], " " + text);
  EXPECT_EQ(wrapped[1], "   1.500000    ");
  // An item longer than a record is written whole, on a record of its own.
  EXPECT_EQ(lay_out({std::string(100, 'b')})[0].size(), 101u);
  // The 201-column text cannot join the first field, and -0.0 cannot join the text. That leaves 2
  // to follow -0.0: 24 + 12 = 36.
  const auto long_text = lay_out({1.0, std::string(200, 'c'), -0.0, 2});
  ASSERT_EQ(long_text.size(), 3u);
  EXPECT_EQ(long_text[0], "   1.00000000000000     ");
  EXPECT_EQ(long_text[1], " " + std::string(200, 'c'));
  EXPECT_EQ(long_text[2], "  0.000000000000000E+000           2");
  // Fields that fill a record to its 80th column exactly stay on it.
  const auto full = lay_out({1.0, 2.0, 3.0, 1});  // 24 * 3 + 12 = 84
  ASSERT_EQ(full.size(), 2u);
  // The blank, 55 characters and a 24-column field reach exactly 80 columns.
  EXPECT_EQ(lay_out({std::string(55, 'd'), 1.0})[0].size(), 80u);
}

}  // namespace
}  // namespace recio::cobalt
