#include "core/edit.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

namespace recio {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each edit runs after some text already in the record, which it must keep.
template <class Edit>
std::string edited(Edit edit) {
  std::string out = "|";
  edit(out);
  EXPECT_EQ(out.substr(0, 1), "|") << "the record's earlier text was changed";
  return out.substr(1);
}

// Rules that keep every digit and write what is not finite in words.
const FormattedRules kEveryDigit(true, 0, 0, edit_non_finite_words);

FormattedRules limits(int single_limit, int double_limit) {
  FormattedRules rules = kEveryDigit;
  rules.single_digit_limit = single_limit;
  rules.double_digit_limit = double_limit;
  return rules;
}

TEST(Edit, CharacterFields) {
  struct Case {
    const char* text;
    int width;
    const char* field;
  } cases[] = {
      {"abc", 5, "  abc"},    // blanks first
      {"abcdef", 3, "abc"},   // the first w characters
      {"abc", 3, "abc"},
      {"", 2, "  "},
      {"ab  ", 0, "ab  "},    // A: the whole item, trailing blanks included
      {"      ", 0, "      "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(edited([&](std::string& out) { edit_a(out, c.text, c.width); }), c.field);
  }
}

TEST(Edit, IntegerFields) {
  struct Case {
    integer value;
    int width;
    const char* field;
  } cases[] = {
      {7, 3, "  7"},
      {-12, 3, "-12"},
      {1234, 3, "***"},
      {-100, 3, "***"},   // the sign needs its column too
      {100, 2, "**"},
      {0, 1, "0"},
      {-1, 1, "*"},
      {std::numeric_limits<integer>::min(), 11, "-2147483648"},
      {std::numeric_limits<integer>::min(), 10, "**********"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(edited([&](std::string& out) { edit_i(out, c.value, c.width); }), c.field);
  }
}

struct RealCase {
  double value;
  int width, decimals;
  const char* field;
};

TEST(Edit, FixedFieldsOfDoubles) {
  const RealCase cases[] = {
      {0.1, 12, 6, "    0.100000"},   // the 0 before the point stays
      {-0.5, 12, 6, "   -0.500000"},
      {1234.5678, 10, 2, "   1234.57"},
      {2.7, 5, 0, "   3."},
      {12.0, 4, 1, "12.0"},
      {123.0, 4, 1, "****"},
      {-12.0, 5, 1, "-12.0"},
      {-12.0, 4, 1, "****"},           // fits only without its sign
      {0.5, 3, 2, "***"},              // no dropping of the leading 0 to fit
      {0.0, 5, 2, " 0.00"},
      {-0.0, 5, 2, " 0.00"},
      {-0.0001, 8, 3, "   0.000"},     // rounds to zero: no sign
      {-0.0006, 8, 3, "  -0.001"},
      {0.9996, 6, 3, " 1.000"},        // rounding carries into the integer digits
      {1e20, 25, 1, "  100000000000000000000.0"},
      {1e300, 12, 6, "************"},
      {2.0 / 3.0, 20, 18, "0.666666666666666630"},  // the double's exact value
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(edited([&](std::string& out) { edit_f(out, c.value, c.width, c.decimals, kEveryDigit); }), c.field);
  }
}

TEST(Edit, ScientificFieldsOfDoubles) {
  const RealCase cases[] = {
      {0.5, 13, 6, " 5.000000E-01"},
      {-2.0, 13, 6, "-2.000000E+00"},   // a negative value fills all 13 columns
      {0.0, 13, 6, " 0.000000E+00"},
      {-0.0, 13, 6, " 0.000000E+00"},
      {9.9999999, 13, 6, " 1.000000E+01"},  // the carry to 10 raises the exponent
      {9.9999994, 13, 6, " 9.999999E+00"},
      {1e99, 13, 6, " 1.000000E+99"},
      {1e100, 13, 6, " 1.000000+100"},   // three exponent digits: the letter goes
      {-1e-100, 13, 6, "-1.000000-100"},
      {5e-324, 13, 6, " 4.940656-324"},
      {1.7976931348623157e308, 13, 6, " 1.797693+308"},
      {123456.0, 9, 2, " 1.23E+05"},
      {123456.0, 8, 2, "1.23E+05"},
      {-123456.0, 8, 2, "********"},
      {5.0, 8, 0, "  5.E+00"},
      {1.0 / 3.0, 24, 17, " 3.33333333333333315E-01"},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(edited([&](std::string& out) { edit_es(out, c.value, c.width, c.decimals, kEveryDigit); }), c.field);
  }
}

// A single is edited from its own exact value, and the single limit, not
// the double one, applies to it.
TEST(Edit, SinglesAndDigitLimits) {
  struct Case {
    float value;
    bool scientific;
    int width, decimals;
    FormattedRules rules;
    const char* field;
  } cases[] = {
      {0.1f, true, 16, 9, kEveryDigit, " 1.000000015E-01"},
      {0.1f, true, 16, 9, limits(7, 0), " 1.000000000E-01"},
      {0.1f, true, 16, 9, limits(0, 7), " 1.000000015E-01"},
      {123456789.0f, true, 13, 6, limits(7, 16), " 1.234568E+08"},  // stored as 123456792
      {0.3f, false, 12, 10, kEveryDigit, "0.3000000119"},
      {0.3f, false, 12, 10, limits(7, 16), "0.3000000000"},
      {1234567.875f, false, 15, 6, kEveryDigit, " 1234567.875000"},
      {1234567.875f, false, 15, 6, limits(7, 16), " 1234568.000000"},
      // Rounding at the limit carries into the next power of ten.
      {9.996f, false, 10, 4, kEveryDigit, "    9.9960"},
      {9.996f, false, 10, 4, limits(3, 0), "   10.0000"},
      {9.996f, true, 13, 6, limits(3, 0), " 1.000000E+01"},
      {-0.0f, false, 5, 2, limits(7, 16), " 0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(edited([&](std::string& out) {
                if (c.scientific) {
                  edit_es(out, c.value, c.width, c.decimals, c.rules);
                } else {
                  edit_f(out, c.value, c.width, c.decimals, c.rules);
                }
              }),
              c.field);
  }
}

TEST(Edit, DoubleDigitLimit) {
  const FormattedRules rules = limits(7, 16);
  EXPECT_EQ(edited([&](std::string& out) { edit_f(out, 2.0 / 3.0, 20, 18, rules); }), "0.666666666666666600");
  EXPECT_EQ(edited([&](std::string& out) { edit_es(out, 1.0 / 3.0, 24, 17, rules); }),
            " 3.33333333333333300E-01");
  // Within the limit nothing changes.
  EXPECT_EQ(edited([&](std::string& out) { edit_f(out, 1234.5678, 10, 2, rules); }), "   1234.57");
}

TEST(Edit, NonFiniteWordsByDefault) {
  const RealCase cases[] = {
      {kInf, 12, 6, "    Infinity"},
      {-kInf, 13, 6, "    -Infinity"},
      {kNaN, 5, 1, "  NaN"},
      {-kNaN, 5, 1, "  NaN"},
      {-kInf, 9, 1, "-Infinity"},
      {kInf, 5, 1, "*****"},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(edited([&](std::string& out) { edit_f(out, c.value, c.width, c.decimals, kEveryDigit); }), c.field);
    EXPECT_EQ(edited([&](std::string& out) { edit_es(out, c.value, c.width, c.decimals, kEveryDigit); }), c.field);
  }
  EXPECT_EQ(edited([](std::string& out) { edit_es(out, std::numeric_limits<float>::infinity(), 10, 3, kEveryDigit); }),
            "  Infinity");
}

// A dialect's own texts: the editor gets the value with its NaN bits kept,
// a single's signalling NaN included, and the full field width.
TEST(Edit, NonFiniteEditorOfTheDialect) {
  FormattedRules rules = kEveryDigit;
  rules.non_finite = [](std::string& out, double value, int width) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool nan = (bits & 0x000FFFFFFFFFFFFF) != 0;
    const bool quiet = (bits & 0x0008000000000000) != 0;
    std::string text = !nan ? "1#INF" : quiet ? "1#QNAN" : "1#SNAN";
    text.resize(static_cast<std::size_t>(width), '.');
    out += text;
  };
  EXPECT_EQ(edited([&](std::string& out) { edit_f(out, kInf, 8, 2, rules); }), "1#INF...");
  EXPECT_EQ(edited([&](std::string& out) { edit_es(out, kNaN, 8, 1, rules); }), "1#QNAN..");
  EXPECT_EQ(edited([&](std::string& out) {
              edit_es(out, std::numeric_limits<float>::signaling_NaN(), 8, 1, rules);
            }),
            "1#SNAN..");
  EXPECT_EQ(edited([&](std::string& out) {
              edit_f(out, std::numeric_limits<double>::signaling_NaN(), 8, 1, rules);
            }),
            "1#SNAN..");
}

}  // namespace
}  // namespace recio
