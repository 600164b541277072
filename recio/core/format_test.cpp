#include "core/format.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/error.hpp"
#include "test_support/record_fixtures.hpp"

namespace recio {
namespace {

using Records = RecordingSink::Records;

// Rules that drop trailing skips, keep every digit and write what is not
// finite in words; and the tokens of list-directed input without extras.
const FormattedRules kPlain(true, 0, 0, edit_non_finite_words);
const ListInputRules kTokens(false, "");

FormattedRules keeping_trailing_skips() {
  FormattedRules rules = kPlain;
  rules.drop_trailing_skips = false;
  return rules;
}

// The records of one output statement, or its failure.
struct Written {
  Records records;
  std::optional<ErrorKind> error;
};

// Records are built in place, as in a file unit's buffer, and through the
// writer's own string, as for the console: both must be the same.
Written write(std::string_view format, std::vector<OutItem> items, bool pending = false,
              const FormattedRules& rules = kPlain) {
  Written both[2];
  for (const bool in_place : {false, true}) {
    RecordingSink sink(in_place);
    std::string buffer;
    RecordWriter out(sink, buffer);
    try {
      write_formatted(Format::parse(format), items, pending, rules, out);
    } catch (const IoFailure& failure) {
      both[in_place].error = failure.kind;
    }
    both[in_place].records = sink.records;
  }
  EXPECT_EQ(both[0].records, both[1].records) << format;
  EXPECT_EQ(both[0].error, both[1].error) << format;
  return both[1];
}

// A format's descriptors in a compact form: "5X 'a[' I2 ']:' $".
std::string describe(const Format& format) {
  std::string text;
  for (const Descriptor& d : format.descriptors()) {
    if (!text.empty()) text += ' ';
    const std::string w = std::to_string(d.width), wd = w + '.' + std::to_string(d.decimals);
    switch (d.kind) {
      case Descriptor::Kind::a: text += d.width ? "A" + w : "A"; break;
      case Descriptor::Kind::i: text += "I" + w; break;
      case Descriptor::Kind::f: text += "F" + wd; break;
      case Descriptor::Kind::es: text += "ES" + wd; break;
      case Descriptor::Kind::x: text += w + "X"; break;
      case Descriptor::Kind::dollar: text += "$"; break;
      case Descriptor::Kind::literal: text += "'" + d.text + "'"; break;
    }
  }
  return text;
}

TEST(FormatParse, ValidFormats) {
  struct Case {
    const char* format;
    const char* descriptors;
  } cases[] = {
      {"(a,i3,a)", "A I3 A"},
      {"(ES13.6,4X,ES13.6)", "ES13.6 4X ES13.6"},
      {"(5x,\"a[\",i2,\"]:\",$)", "5X 'a[' I2 ']:' $"},
      {"(\"Type\",i3,\"array values\")", "'Type' I3 'array values'"},
      {" ( 1 X , F 12 . 6 , a 5 ) ", "1X F12.6 A5"},  // blanks ignored, inside numbers too
      {"(es8.0,f5.0,Es9.2)", "ES8.0 F5.0 ES9.2"},
      {"(\"it\"\"s\",'don''t',\" a , b \",\"\")", "'it\"s' 'don't' ' a , b ' ''"},
      {"(A9999)", "A9999"},
      {"()", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    const Format format = Format::parse(c.format);
    EXPECT_TRUE(format.valid());
    EXPECT_EQ(describe(format), c.descriptors);
  }
}

TEST(FormatParse, InvalidFormats) {
  const char* cases[] = {
      "", "   ", "a", "(a", "a)", "(a))", "(a) x", "((a))", "(a,(i3))",
      "(,a)", "(a,)", "(a,,i3)", "(a i3)", "(i3$)",               // separators
      "(i)", "(i0)", "(a0)", "(f12)", "(f12.)", "(f.6)", "(f12.6.2)", "(es13)",
      "(x)", "(0x)", "(3)", "(3a)", "(e13.6)", "(l5)", "(/)", "(g12.4)",
      "(I999999999)", "(A10000)", "(F10.10000)", "(99999999999999999999X)",  // absurd numbers
      "(\"abc)", "('abc\")", "(\"ab\"\")",                               // unterminated text
  };
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    EXPECT_FALSE(Format::parse(c).valid());
  }
}

constexpr char kFirst[] = "(a,i3)";
constexpr char kSecond[] = "(a,i3)";  // the same text stored in another place

TEST(FormatCache, OneParsedFormatPerContent) {
  const Format& a = cached_format(kFirst);
  EXPECT_TRUE(a.valid());
  EXPECT_EQ(describe(a), "A I3");
  EXPECT_EQ(&cached_format(kFirst), &a);
  EXPECT_EQ(&cached_format(kSecond), &a);
  EXPECT_EQ(&cached_format("(a,i3)"), &a);
  EXPECT_NE(&cached_format("(a,i4)"), &a);
  EXPECT_EQ(&cached_format(kFirst), &a);
  // Invalid formats are kept too.
  const Format& bad = cached_format("(i0)");
  EXPECT_FALSE(bad.valid());
  EXPECT_EQ(&cached_format("(i0)"), &bad);
}

TEST(FormatWrite, DescriptorsInOrderWithoutExtraBlanks) {
  struct Case {
    const char* format;
    std::vector<OutItem> items;
    const char* record;
  } cases[] = {
      {"(a,i3,a)", {"Type", 1234, "!"}, "Type***!"},
      {"(a,i3,a)", {"<", -12, ">"}, "<-12>"},
      {"(a,i3,a)", {"<", 7, ">"}, "<  7>"},
      {"(\"Type\",i3,\"array values\")", {5}, "Type  5array values"},
      {"(ES13.6,4X,ES13.6)", {0.5, -2.0}, " 5.000000E-01    -2.000000E+00"},
      {"(1X,F12.6,2X,F12.6,2X,F12.6,2X,F12.6)", {0.1, 2.5, -3.0},
       "     0.100000      2.500000     -3.000000"},  // 41 columns: the last 2X adds nothing
      {"(f5.1,f5.1)", {2.5f, 2.5}, "  2.5  2.5"},
      {"(3x,a,i3,a,a)", {"There are", 2, "sign", "changes in the array"},
       "   There are  2signchanges in the array"},
      {"(a)", {}, ""},
      {"(3x,a)", {}, ""},
      {"(\"hello\",a,\"world\")", {}, "hello"},  // stops at the data descriptor
      {"()", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    const Written w = write(c.format, c.items);
    EXPECT_FALSE(w.error);
    EXPECT_EQ(w.records, (Records{{c.record, false}}));
  }
}

TEST(FormatWrite, TrailingSkipsDroppedOrKept) {
  struct Case {
    const char* format;
    std::vector<OutItem> items;
    const char* dropped;
    const char* kept;
  } cases[] = {
      {"(ES13.6,4X,ES13.6)", {0.5}, " 5.000000E-01", " 5.000000E-01    "},
      {"(1X,F12.6,2X,F12.6,2X,F12.6,2X,F12.6)", {0.1, 2.5, -3.0},
       "     0.100000      2.500000     -3.000000", "     0.100000      2.500000     -3.000000  "},
      {"(3x,a)", {}, "", "   "},
      {"(a,2x,\"|\")", {"a"}, "a  |", "a  |"},  // skips between written characters stay
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(write(c.format, c.items).records, (Records{{c.dropped, false}}));
    EXPECT_EQ(write(c.format, c.items, false, keeping_trailing_skips()).records, (Records{{c.kept, false}}));
  }
}

TEST(FormatWrite, PendingRecords) {
  // By $, also when reached after the last item.
  EXPECT_EQ(write("(5x,\"a[\",i2,\"]:\",$)", {100}).records, (Records{{"     a[**]:", true}}));
  EXPECT_EQ(write("(a,$)", {"Array size:"}).records, (Records{{"Array size:", true}}));
  // By the advance value.
  EXPECT_EQ(write("(a,i3,a)", {"maximum", 15, "symbols: "}, true).records,
            (Records{{"maximum 15symbols: ", true}}));
  // The next statement continues from where nX left the position.
  EXPECT_EQ(write("(a,2x,$)", {"ab"}).records, (Records{{"ab  ", true}}));
  // A $ after the data descriptor that stops processing is not reached.
  EXPECT_EQ(write("(a,a,$)", {"x"}).records, (Records{{"x", false}}));
}

TEST(FormatWrite, ReversionStartsNewRecords) {
  EXPECT_EQ(write("(i2)", {1, 2, 3}).records, (Records{{" 1", false}, {" 2", false}, {" 3", false}}));
  EXPECT_EQ(write("(a,\":\",i2,2x)", {"x", 1, "y", 2}).records, (Records{{"x: 1", false}, {"y: 2", false}}));
  EXPECT_EQ(write("(a,\":\",i2,2x)", {"x", 1, "y", 2}, false, keeping_trailing_skips()).records,
            (Records{{"x: 1  ", false}, {"y: 2  ", false}}));
  // Only the statement's last record can be left pending.
  EXPECT_EQ(write("(i2,$)", {1, 2}).records, (Records{{" 1", false}, {" 2", true}}));
  EXPECT_EQ(write("(i2)", {1, 2}, true).records, (Records{{" 1", false}, {" 2", true}}));
}

TEST(FormatWrite, FailuresWriteNothing) {
  struct Case {
    const char* format;
    std::vector<OutItem> items;
    ErrorKind error;
  } cases[] = {
      {"(i0)", {1}, ErrorKind::format_syntax},
      {"(i0)", {}, ErrorKind::format_syntax},
      {"(\"x\")", {1}, ErrorKind::format_exhausted},  // reversion would never take the item
      {"()", {1}, ErrorKind::format_exhausted},
      {"(i3)", {1.5}, ErrorKind::edit_mismatch},
      {"(i3)", {1.5f}, ErrorKind::edit_mismatch},
      {"(i3)", {"7"}, ErrorKind::edit_mismatch},
      {"(f5.1)", {1}, ErrorKind::edit_mismatch},
      {"(es9.2)", {"x"}, ErrorKind::edit_mismatch},
      {"(a)", {1}, ErrorKind::edit_mismatch},
      {"(a)", {2.0}, ErrorKind::edit_mismatch},
      {"(f5.1)", {true}, ErrorKind::edit_mismatch},
      {"(i3,a)", {1, "x", 2, 3}, ErrorKind::edit_mismatch},  // the 4th item meets A after reversion
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    const Written w = write(c.format, c.items);
    EXPECT_EQ(w.error, c.error);
    EXPECT_TRUE(w.records.empty());
  }
}

// Reads one statement from `lines`; returns its failure, if any.
std::optional<ErrorKind> read(std::string_view format, std::vector<InTarget> targets, Lines& lines) {
  try {
    if (!read_formatted(Format::parse(format), targets, lines, kTokens)) return ErrorKind::end_of_file;
  } catch (const IoFailure& failure) {
    return failure.kind;
  }
  return std::nullopt;
}

TEST(FormatRead, WholeLinesIntoCharacterVariables) {
  Lines lines({"abcdefg", "ab", "", "a, b  c"});
  character<5> text("?????");
  EXPECT_FALSE(read("(a)", {text}, lines));
  EXPECT_EQ(text.view(), "abcde");  // the rest of the record is skipped
  EXPECT_FALSE(read("(a)", {text}, lines));
  EXPECT_EQ(text.view(), "ab   ");
  EXPECT_FALSE(read("(a)", {text}, lines));
  EXPECT_EQ(text.view(), "     ");
  EXPECT_FALSE(read("(a)", {text}, lines));
  EXPECT_EQ(text.view(), "a, b ");  // blanks and commas are text
  // At the end of the input the variable keeps its value.
  EXPECT_EQ(read("(a)", {text}, lines), ErrorKind::end_of_file);
  EXPECT_EQ(text.view(), "a, b ");
}

TEST(FormatRead, ATextOfAnyLengthTakesTheRestOfTheRecord) {
  const std::string long_line = "abc" + std::string(5000, 'x') + "yz  ";
  Lines lines({long_line, "ab", "abcdef"});
  character<3> head;
  std::string rest = "?";
  EXPECT_FALSE(read("(a,a)", {head, rest}, lines));
  EXPECT_EQ(head.view(), "abc");
  EXPECT_EQ(rest, long_line.substr(3));  // trailing blanks included
  EXPECT_FALSE(read("(a,a)", {head, rest}, lines));
  EXPECT_EQ(head.view(), "ab ");
  EXPECT_EQ(rest, "");  // nothing left of the record
  EXPECT_FALSE(read("(a2)", {rest}, lines));
  EXPECT_EQ(rest, "ab");  // Aw: w columns
}

TEST(FormatRead, FieldsOfOneRecord) {
  struct Case {
    const char* format;
    const char* line;
    const char* texts;  // the two character(5) targets, joined by '|'
  } cases[] = {
      {"(a,a)", "abcdefghijk", "abcde|fghij"},
      {"(a3,a3)", "abcdefgh", "abc  |def  "},    // narrower than the variable: left-justified
      {"(a7,a7)", "abcdefghijk", "cdefg|jk   "},  // wider: its rightmost characters
      {"(2x,a,1x,a)", "abcdefghijk", "cdefg|ijk  "},
      {"(a,$,a)", "abcdefghij", "abcde|fghij"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    Lines lines({c.line, "next"});
    character<5> first, second;
    EXPECT_FALSE(read(c.format, {first, second}, lines));
    EXPECT_EQ(std::string(first.view()) + "|" + std::string(second.view()), c.texts);
    EXPECT_EQ(lines.used(), 1u);
  }
}

TEST(FormatRead, NumericFields) {
  struct Case {
    const char* format;
    const char* line;
    integer i;
    double x;
  } cases[] = {
      {"(i3,2x,f4.1)", " 12   1.5", 12, 1.5},
      {"(i5,es10.3)", "  -7  1.500E+02", -7, 150},
      {"(i3,f5.2)", "1 2-0. 5", 12, -0.5},  // blanks inside a field are ignored
      {"(i3,f5.2)", "", 0, 0},               // blank fields read as zero
      {"(i3,f5.2)", "  4", 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    Lines lines({c.line});
    integer i = -1;
    double x = -1;
    EXPECT_FALSE(read(c.format, {i, x}, lines));
    EXPECT_EQ(i, c.i);
    EXPECT_EQ(x, c.x);
  }
  Lines lines({"1.25"});
  single s = -1;
  EXPECT_FALSE(read("(f4.2)", {s}, lines));
  EXPECT_EQ(s, 1.25f);
}

TEST(FormatRead, RecordsPerStatement) {
  // Reversion takes the next record.
  Lines lines({" 1", " 2", " 3", " 4"});
  integer a = 0, b = 0, c = 0;
  EXPECT_FALSE(read("(i2)", {a, b, c}, lines));
  EXPECT_EQ(std::vector<integer>({a, b, c}), std::vector<integer>({1, 2, 3}));
  // Without targets a statement still consumes its record.
  EXPECT_FALSE(read("(a)", {}, lines));
  EXPECT_EQ(lines.used(), 4u);
  // The input ends during reversion: targets already read keep their value.
  Lines short_input({" 7"});
  a = b = 0;
  EXPECT_EQ(read("(i2)", {a, b}, short_input), ErrorKind::end_of_file);
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 0);
}

TEST(FormatRead, Failures) {
  integer i = 5;
  single s = 5;
  character<3> text("abc");
  struct Case {
    const char* format;
    InTarget target;
    const char* line;
    ErrorKind error;
    bool consumes;  // the record was taken before the failure
  } cases[] = {
      {"(i3)", s, "1", ErrorKind::edit_mismatch, false},
      {"(i3)", text, "1", ErrorKind::edit_mismatch, false},
      {"(f5.1)", i, "1", ErrorKind::edit_mismatch, false},
      {"(es9.2)", text, "1", ErrorKind::edit_mismatch, false},
      {"(a)", i, "1", ErrorKind::edit_mismatch, false},
      {"(\"x\")", i, "1", ErrorKind::format_exhausted, false},
      {"(\"x\",a)", text, "1", ErrorKind::format_syntax, false},  // text cannot be read into
      {"(i0)", i, "1", ErrorKind::format_syntax, false},
      {"(i3)", i, "abc", ErrorKind::list_unknown_token, true},
      {"(i4)", i, " 1.5", ErrorKind::list_not_integer, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    Lines lines({c.line});
    EXPECT_EQ(read(c.format, {c.target}, lines), c.error);
    EXPECT_EQ(lines.used(), c.consumes ? 1u : 0u);
  }
  EXPECT_EQ(i, 5);
  EXPECT_EQ(s, 5);
  EXPECT_EQ(text.view(), "abc");
}

}  // namespace
}  // namespace recio
