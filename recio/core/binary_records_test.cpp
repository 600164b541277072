// Binary record files through the layer's statements: the bytes on disk,
// reading them back, and files that are damaged or not binary at all.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cobalt/cobalt.hpp"
#include "core/error.hpp"
#include "recio/recio.hpp"
#include "test_support/run_fixture.hpp"

namespace recio {
namespace {

// Each test builds its RunFixture from cobalt's factory.
constexpr DialectFactory kDialect = cobalt::make_dialect;
const std::string kEnd = "\x82";

// Each value is cut to one char, so 0xFE gives the byte FE.
std::string bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

// The blocks of a record holding `image`.
std::string blocks_from(std::string_view image) {
  std::string out;
  // Every full 128-byte stretch becomes a 0x81 block only while more than 128 bytes remain.
  // Exactly 128 bytes stay one block marked 0x80, and 300 bytes give 128, 128 and a 44-byte block
  // marked 0x2C.
  while (image.size() > 128) {
    out += '\x81' + std::string(image.substr(0, 128)) + '\x81';
    image.remove_prefix(128);
  }
  const char marker = static_cast<char>(image.size());
  return out + marker + std::string(image) + marker;
}

// The blocks of a record of `n` bytes of `fill`.
std::string blocks_of(std::size_t n, char fill) { return blocks_from(std::string(n, fill)); }

// REPLACE empties the file first, and each string is written as one record.
void write_binary(const char* name, const std::vector<std::string>& records) {
  open_unit(12, {.file = name, .status = "REPLACE", .form = "UNFORMATTED"});
  for (const std::string& record : records) write_unf(12, record);
  close_unit(12);
}

TEST(BinaryRecords, TheWorkedFiles) {
  RunFixture run(kDialect);
  open_unit(12, {.file = "seven.dat", .status = "NEW", .form = "UNFORMATTED", .action = "write"});
  write_unf(12, integer{7});
  write_unf(12, integer{1}, integer{-2}, integer{3}, integer{0}, integer{10});
  close_unit(12, "keep");
  // 4B file mark, a 4-byte block for 7, then five integers in one 20-byte block marked 0x14, then
  // the end mark that closing with KEEP adds.
  EXPECT_EQ(RunFixture::file("seven.dat"),
            bytes({0x4B, 4, 7, 0, 0, 0, 4, 0x14, 1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 0, 0, 0, 0, 10, 0,
                   0, 0, 0x14, 0x82}));

  write_binary("sizes.dat", {std::string(4, 'a'), std::string(128, 'b'), std::string(129, 'c'),
                             std::string(300, 'd'), ""});
  // 129 bytes become a continued block of 128 plus a 1-byte block, and the empty record is just
  // two zero markers.
  EXPECT_EQ(RunFixture::file("sizes.dat"), "\x4B" + blocks_of(4, 'a') + blocks_of(128, 'b') + blocks_of(129, 'c') +
                                               blocks_of(300, 'd') + std::string(2, '\0') + kEnd);
  // Two full blocks of 130 bytes each plus 44 data bytes and 2 markers: 306.
  EXPECT_EQ(blocks_of(300, 'd').size(), 306u);

  // A unit that wrote nothing leaves the file empty.
  open_unit(13, {.file = "empty.dat", .status = "NEW", .form = "UNFORMATTED"});
  close_unit(13);
  // No record was written, so neither the file mark nor the end mark appears.
  EXPECT_EQ(RunFixture::file("empty.dat"), "");
}

TEST(BinaryRecords, ItemsLieAcrossBlocks) {
  // "ab", 32 integers and a double: the 32nd integer and the double lie
  // across the end of the first block.
  RunFixture run(kDialect);
  std::vector<OutItem> items{OutItem("ab")};
  // The image is 2 + 32×4 + 8 = 138 bytes: a continued block of 128, then a block of 10. The 32nd
  // integer starts at byte 126 and is split two and two.
  std::string image = "ab";
  for (integer i = 1; i <= 32; ++i) {
    items.emplace_back(i * 1000);
    const auto v = static_cast<std::uint32_t>(i * 1000);
    // Each integer's image is built little-endian, lowest byte first.
    for (int b = 0; b < 4; ++b) image.push_back(static_cast<char>((v >> (8 * b)) & 0xFF));
  }
  items.emplace_back(2.5);
  image += bytes({0, 0, 0, 0, 0, 0, 4, 0x40});
  open_unit(12, {.file = "across.dat", .status = "NEW", .form = "UNFORMATTED"});
  // The detail:: form takes a span, so one record can hold any number of items from a vector.
  detail::write_unf(12, items, nullptr);
  rewind_unit(12);
  character<2> text;
  std::vector<integer> numbers(32);
  double last = 0;
  std::vector<InTarget> targets{InTarget(text)};
  for (integer& n : numbers) targets.emplace_back(n);
  targets.emplace_back(last);
  detail::read_unf(12, targets, nullptr);
  close_unit(12);
  EXPECT_EQ(RunFixture::file("across.dat"), "\x4B" + blocks_from(image) + kEnd);
  EXPECT_EQ(text.view(), "ab");
  for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], static_cast<integer>(i + 1) * 1000);
  EXPECT_EQ(last, 2.5);
}

TEST(BinaryRecords, ReadBackRecordByRecordThenTheEndOfTheFile) {
  RunFixture run(kDialect);
  write_binary("sizes.dat", {std::string(4, 'a'), std::string(128, 'b'), std::string(129, 'c'),
                             std::string(300, 'd')});
  open_unit(12, {.file = "sizes.dat", .status = "OLD", .form = "UNFORMATTED", .action = "read"});
  for (std::size_t n : {4u, 128u, 129u, 300u}) {
    std::string buffer(n, ' ');
    integer status = 99;
    read_unf(12, CharTarget{buffer.data(), n}, iostat(status));
    EXPECT_EQ(status, 0);
    // The index picks the letter write_binary used for a record of that size.
    EXPECT_EQ(buffer, std::string(n, "abcd"[n == 4 ? 0 : n == 128 ? 1 : n == 129 ? 2 : 3]));
  }
  integer kept = 5, status = 0;
  read_unf(12, kept, iostat(status));
  // After the last record the end mark yields -1 and leaves the target unchanged.
  EXPECT_EQ(status, -1);
  EXPECT_EQ(kept, 5);
}

TEST(BinaryRecords, FewerTargetsSkipTheRestMoreTargetsFail) {
  RunFixture run(kDialect);
  open_unit(12, {.file = "pairs.dat", .status = "NEW", .form = "UNFORMATTED"});
  write_unf(12, integer{1}, integer{2});
  write_unf(12, integer{3});
  write_unf(12, integer{4});
  rewind_unit(12);
  integer a = 0, b = 0, status = 0;
  read_unf(12, a);
  // With a single target, only the first 4 bytes are kept and the rest of the 8-byte record is
  // skipped.
  EXPECT_EQ(a, 1);  // the 2 is skipped
  read_unf(12, a);
  EXPECT_EQ(a, 3);
  read_unf(12, a, b, iostat(status));
  // needed is 8 but the record holds 4, so record_too_short fails after the record was consumed.
  EXPECT_GT(status, 0);  // a one-integer record holds no second target
  read_unf(12, a, iostat(status));
  EXPECT_EQ(status, -1);  // the failed read took its record: the end follows
  close_unit(12);
  // The two-integer record is one block marked 8.
  EXPECT_EQ(RunFixture::file("pairs.dat"),
            bytes({0x4B, 8, 1, 0, 0, 0, 2, 0, 0, 0, 8, 4, 3, 0, 0, 0, 4, 4, 4, 0, 0, 0, 4, 0x82}));
}

TEST(BinaryRecords, DamagedAndUnusualFiles) {
  const std::string seven = bytes({4, 7, 0, 0, 0, 4});
  struct Case {
    const char* what;
    std::string content;
    std::vector<integer> statuses;  // of successive reads: 0 a record (7), -1 the end, >0 a failure
  } cases[] = {
      {"empty file", "", {-1}},
      {"killed before its end mark", "\x4B" + seven + seven, {0, 0, -1, -1}},
      {"ends inside a block", "\x4B" + seven + seven.substr(0, 3), {0, 1}},
      {"ends before the closing marker", "\x4B" + seven.substr(0, 5), {1}},
      {"closing marker differs", "\x4B" + seven.substr(0, 5) + "\x05" + kEnd, {1}},
      {"marker above the end mark", "\x4B\x90" + kEnd, {1}},
      {"a text file", "1 2 3\r\n", {1}},
      {"end mark inside a record", "\x4B\x81" + std::string(128, 'x') + "\x81" + kEnd, {-1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh fixture per case, so each case opens unit 12 anew.
    RunFixture run(kDialect);
    RunFixture::make_file("odd.dat", c.content);
    open_unit(12, {.file = "odd.dat", .status = "OLD", .form = "UNFORMATTED", .action = "read"});
    for (integer expected : c.statuses) {
      integer value = -5, status = 99;
      read_unf(12, value, iostat(status));
      if (expected > 0) {
        EXPECT_GT(status, 0);
        // Only the first failure is checked; later reads are not part of the case.
        break;
      }
      EXPECT_EQ(status, expected);
      // -5 stays in the target whenever no record was read.
      EXPECT_EQ(value, expected == 0 ? 7 : -5);
    }
  }
}

TEST(BinaryRecords, AppendingGoesInFrontOfTheEndMarkAndRewindingEndsTheFile) {
  RunFixture run(kDialect);
  write_binary("grow.dat", {"ab"});
  // APPEND makes BinaryRecords back up over the trailing 0x82, so "cd" lands before it.
  open_unit(12, {.file = "grow.dat", .status = "OLD", .form = "UNFORMATTED", .position = "APPEND"});
  write_unf(12, "cd");
  // Rewinding after writing puts the end mark back before reading starts.
  rewind_unit(12);
  EXPECT_EQ(RunFixture::file("grow.dat"), "\x4B\x02" "ab\x02\x02" "cd\x02" + kEnd);
  character<2> first, second;
  read_unf(12, first);
  read_unf(12, second);
  EXPECT_EQ(first.view(), "ab");
  EXPECT_EQ(second.view(), "cd");
  // Writing from the start replaces the file.
  rewind_unit(12);
  write_unf(12, "ef");
  close_unit(12);
  EXPECT_EQ(RunFixture::file("grow.dat"), "\x4B\x02" "ef\x02" + kEnd);
}

TEST(BinaryRecords, FormattedAndBinaryTransfersDoNotMix) {
  RunFixture run(kDialect);
  integer status = 0, n = 0;
  open_unit(12, {.file = "b.dat", .status = "NEW", .form = "UNFORMATTED"});
  write_fmt(12, "(i3)", integer{1}, iostat(status));
  EXPECT_EQ(status, 112);  // formatted and unformatted transfer mixed
  open_unit(13, {.file = "t.dat", .status = "NEW"});
  write_unf(13, integer{1}, iostat(status));
  EXPECT_EQ(status, 112);  // formatted and unformatted transfer mixed
  // The console is a formatted unit, so an unformatted read on it mixes forms.
  read_unf(star, n, iostat(status));
  EXPECT_EQ(status, 112);  // formatted and unformatted transfer mixed
}

TEST(BinaryRecords, ItemImages) {
  RunFixture run(kDialect);
  open_unit(12, {.file = "items.dat", .status = "NEW", .form = "UNFORMATTED"});
  write_unf(12, integer{-2}, 1.0f, -2.5, true, "xy");
  rewind_unit(12);
  integer i = 0;
  single f = 0;
  double d = 0;
  logical l = false;
  character<2> c;
  read_unf(12, i, f, d, l, c);
  EXPECT_EQ(i, -2);
  EXPECT_EQ(f, 1.0f);
  EXPECT_EQ(d, -2.5);
  EXPECT_TRUE(l);
  EXPECT_EQ(c.view(), "xy");
  close_unit(12);
  // The record's 22 bytes are 4 for the integer, 4 for the single, 8 for the double, 4 for the
  // logical (1) and 2 for "xy".
  EXPECT_EQ(RunFixture::file("items.dat"),
            bytes({0x4B, 22, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 4, 0xC0, 1, 0, 0, 0, 'x',
                   'y', 22, 0x82}));
}

}  // namespace
}  // namespace recio
