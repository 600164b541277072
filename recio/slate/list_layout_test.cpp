/*
 * Checks the slate list-directed layout by comparing the records that write_list_items makes from
 * given items with expected texts, through lay_out_both_ways. The cases cover single and double
 * reals in fixed and exponent form, integers and logicals, fields widened after another numeric
 * item, numbers moved whole and texts split at the 79-column limit, and values that are not
 * finite.
 */
#include "slate/list_layout.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "test_support/record_fixtures.hpp"

namespace recio::slate {
namespace {

std::vector<std::string> lay_out(std::initializer_list<OutItem> items) {
  return lay_out_both_ways(write_list_items, items);
}

std::string blanks(std::size_t n) { return std::string(n, ' '); }

TEST(SlateLayout, OneItemRecords) {
  struct Case {
    OutItem item;
    std::string record;
  } cases[] = {
      {1.5f, blanks(8) + "1.500000"},
      {0.001f, blanks(4) + "1.000000E-03"},
      {123456789.0f, blanks(4) + "1.234568E+08"},  // stored as 123456792
      {1234567.0f, blanks(2) + "1234567.000000"},
      {0.0f, blanks(4) + "0.000000E+00"},
      {-0.0f, blanks(4) + "0.000000E+00"},
      {-2.5f, blanks(7) + "-2.500000"},
      {100.0f, blanks(6) + "100.000000"},
      {12.5f, blanks(7) + "12.500000"},
      {9999999.0f, blanks(2) + "9999999.000000"},
      {10000000.0f, blanks(4) + "1.000000E+07"},
      {0.99999997f, blanks(4) + "9.999999E-01"},  // below 1: exponent form
      {1e23, blanks(3) + "9.999999999999999E+022"},  // 99999999999999991611392: 16 digits
      {1.0 / 3.0, blanks(3) + "3.333333333333333E-001"},
      {2.5, blanks(8) + "2.500000000000000"},
      {1234567.25, blanks(2) + "1234567.250000000000000"},
      {-1e300, blanks(2) + "-1.000000000000000E+300"},
      {1e-300, blanks(3) + "1.000000000000000E-300"},
      {-5, blanks(10) + "-5"},
      {true, " T"},
  };
  // Each expected record is the record's leading blank plus the unjoined field. For example, 1.5f
  // in its 15 columns is 7 blanks and "1.500000", so the record begins with 8 blanks; the double
  // 1e23 has exponent 23 written in three digits, giving "E+022".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    EXPECT_EQ(lay_out({c.item}), std::vector<std::string>{c.record});
  }
}

TEST(SlateLayout, JoinedItems) {
  using Lines = std::vector<std::string>;
  // The text "k = " does not widen the next field, so 2.0f keeps its 15 columns.
  EXPECT_EQ(lay_out({"k = ", 2.0f}), Lines{" k = " + blanks(7) + "2.000000"});
  EXPECT_EQ(lay_out({1, 2}), Lines{blanks(11) + "1" + blanks(11) + "2"});
  EXPECT_EQ(lay_out({1.5f, -0.001f}), Lines{blanks(8) + "1.500000" + blanks(3) + "-1.000000E-03"});
  // A text resets the joining, so 1 and true keep their plain widths after a text. Only false,
  // directly after true, gets the extra column, which gives "T F".
  EXPECT_EQ(lay_out({"a", "b", 1, "c", true, false}), Lines{" ab" + blanks(10) + "1c" + "T F"});
  // An empty item list still makes one record, holding only its leading blank.
  EXPECT_EQ(lay_out({}), Lines{" "});
  EXPECT_EQ(lay_out({"      "}), Lines{blanks(7)});
}

TEST(SlateLayout, NumbersMoveWholeAndTextsSplit) {
  // Five singles: four fit the first record (64 columns), the fifth starts
  // the second with its own padding.
  const auto five = lay_out({1.5f, 1.5f, 1.5f, 1.5f, 1.5f});
  // The first field takes 15 columns and the next three take 16 each, leaving 16 of the 79. The
  // fifth field, 16 wide, moves, because a field must be shorter than what is left.
  ASSERT_EQ(five.size(), 2u);
  EXPECT_EQ(five[0].size(), 64u);
  EXPECT_EQ(five[1], blanks(8) + "1.500000");

  const std::string eighty(80, 'a');
  // A text that exactly fills what is left also ends the record, so 79 characters leave a second
  // record holding only its blank.
  EXPECT_EQ(lay_out({eighty}), (std::vector<std::string>{" " + eighty.substr(0, 79), " a"}));
  const std::string seventy_nine(79, 'b');
  EXPECT_EQ(lay_out({seventy_nine}), (std::vector<std::string>{" " + seventy_nine, " "}));
  const std::string two_hundred(200, 'c');
  const auto split = lay_out({two_hundred});
  ASSERT_EQ(split.size(), 3u);
  // Of 200 characters, 79 go in each of the first two records and 42 in the third.
  EXPECT_EQ(split[2], " " + std::string(42, 'c'));
}

TEST(SlateLayout, ValuesThatAreNotFinite) {
  const float quiet_nan = std::bit_cast<float>(0x7FC00000u);
  const float indefinite = std::bit_cast<float>(0xFFC00000u);
  // For float infinity, the name is padded with points to 13 characters after two blanks to fill a
  // 15-column field, behind the record's blank; the minus sign of -INFINITY is not shown.
  EXPECT_EQ(lay_out({INFINITY}), std::vector<std::string>{"   1#INF........"});
  EXPECT_EQ(lay_out({-INFINITY}), std::vector<std::string>{"   1#INF........"});
  EXPECT_EQ(lay_out({quiet_nan}), std::vector<std::string>{"   1#QNAN......."});
  EXPECT_EQ(lay_out({indefinite}), std::vector<std::string>{"   1#IND........"});
  // A double field is 24 columns wide, so 17 points follow the five-character name.
  EXPECT_EQ(lay_out({std::numeric_limits<double>::infinity()})[0], "   1#INF" + std::string(17, '.'));
}

}  // namespace
}  // namespace recio::slate
