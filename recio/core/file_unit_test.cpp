// Files through the layer's statements: statuses, actions, positions,
// closing, rewinding and the records on disk.
#include "core/file_unit.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/resource.h>

#include "cobalt/cobalt.hpp"
#include "recio/recio.hpp"
#include "test_support/run_fixture.hpp"

namespace recio {
namespace {

// Every fixture runs under this dialect, so the error numbers and report texts expected below are
// its own.
constexpr DialectFactory kDialect = cobalt::make_dialect;

// The records of a connected unit from where it stands, until its end.
std::vector<std::string> rest_of(integer unit) {
  std::vector<std::string> records;
  std::string_view record;
  // Reads through the unit's text framing directly rather than through a read statement, so each
  // record comes back whole, leading blanks kept and line end removed.
  FileUnit& file = Runtime::current().file_unit(unit);
  while (file.text(true).next_record(record)) records.emplace_back(record);
  return records;
}

// Counts every entry of the working directory; the tests compare it before and after to see that
// scratch files leave nothing behind.
std::size_t files_in_directory() {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("."), {}));
}

TEST(Files, OpenStatuses) {
  RunFixture run(kDialect);
  RunFixture::make_file("old.txt", "x\r\n");
  struct Case {
    const char* file;
    const char* status;
    bool fails;
    // The status words are matched whatever their case ("old", "New", "unknown"). REPLACE empties
    // an existing file, and NEW or UNKNOWN on a missing file create it empty.
    const char* content_after;  // nullptr: the file does not exist afterwards
  } cases[] = {
      {"old.txt", "NEW", true, "x\r\n"},
      {"missing.txt", "OLD", true, nullptr},
      {"missing.txt", "old", true, nullptr},
      {"old.txt", "old", false, "x\r\n"},
      {"old.txt", "UNKNOWN", false, "x\r\n"},
      {"created.txt", "unknown", false, ""},
      {"new.txt", "New", false, ""},
      {"old.txt", "REPLACE", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.status);
    // Starts at -99 so that a status never written cannot pass as 0.
    integer status = -99;
    open_unit(11, {.file = c.file, .status = c.status}, iostat(status));
    EXPECT_EQ(status != 0, c.fails);
    if (c.fails) {
      EXPECT_GT(status, 0);
      integer write_status = 0;
      // A failed open leaves unit 11 unconnected, so this write fails with a positive status.
      write_list(11, "x", iostat(write_status));  // the unit stays unconnected
      EXPECT_GT(write_status, 0);
    }
    // Closing runs after each case, even a failed one: closing a unit that is not connected does
    // nothing.
    close_unit(11);
    EXPECT_EQ(RunFixture::exists(c.file), c.content_after != nullptr);
    if (c.content_after) {
      EXPECT_EQ(RunFixture::file(c.file), c.content_after);
    }
  }
}

TEST(Files, FailedOpenWithoutStatusEndsWithTheReport) {
  RunFixture run(kDialect);
  // Without an iostat the failure ends the run with exit code 1, and the report names the unit and
  // the file.
  EXPECT_EQ(run.ended_with([] { open_unit(11, {.file = "missing.txt", .status = "OLD"}); }), 1);
  EXPECT_EQ(run.err(), "cobalt: severe (104): file not found, unit 11, file missing.txt\r\n");
}

TEST(Files, BadSpecifierValuesAreErrorsOfTheStatement) {
  RunFixture run(kDialect);
  integer status = 0;
  open_unit(11, {.file = "a.txt", .status = "MAYBE"}, iostat(status));
  EXPECT_GT(status, 0);
  open_unit(11, {.file = "a.txt", .action = "both"}, iostat(status));
  EXPECT_GT(status, 0);
  // A scratch file given a name contradicts itself, so the open fails.
  open_unit(11, {.file = "a.txt", .status = "scratch"}, iostat(status));  // a named scratch file
  EXPECT_GT(status, 0);
  open_unit(11, {.file = "a.txt"}, iostat(status));
  EXPECT_EQ(status, 0);
  close_unit(11, "perhaps", iostat(status));
  EXPECT_GT(status, 0);
  close_unit(11, "keep");
  EXPECT_TRUE(RunFixture::exists("a.txt"));
}

TEST(Files, RecordsAreWrittenWithCrLfAndReadWithAnyLineEnd) {
  RunFixture run(kDialect);
  open_unit(11, {.file = "out.txt", .status = "NEW"});
  write_list(11, "first");
  write_list(11, 1.5f);
  close_unit(11);
  // Each list-directed record starts with a blank. The single 1.5 is written in a fixed width
  // followed by trailing blanks.
  EXPECT_EQ(RunFixture::file("out.txt"), " first\r\n   1.500000    \r\n");

  // The empty line between the line feeds is an empty record, and the last text counts as a record
  // without its line end.
  RunFixture::make_file("in.txt", "crlf\r\nlf\n\nlast without end");
  open_unit(12, {.file = "in.txt", .status = "OLD", .action = "READ"});
  EXPECT_EQ(rest_of(12), (std::vector<std::string>{"crlf", "lf", "", "last without end"}));
  integer status = 0;
  std::string record;
  integer n = 3;
  // Reading past the end gives a negative status and leaves the target unchanged.
  read_list(12, n, iostat(status));
  EXPECT_LT(status, 0);  // the end of the file
  EXPECT_EQ(n, 3);
}

TEST(Files, WritingFromTheFirstRecordLeavesNoRemainderAndAppendKeepsTheOldRecords) {
  RunFixture run(kDialect);
  RunFixture::make_file("data.txt", "one\r\ntwo\r\nthree\r\n");
  open_unit(11, {.file = "data.txt", .status = "UNKNOWN"});
  write_list(11, "new");
  close_unit(11);
  // A write at the first record cuts off the old records after it.
  EXPECT_EQ(RunFixture::file("data.txt"), " new\r\n");

  open_unit(11, {.file = "data.txt", .status = "old", .position = "APPEND"});
  write_list(11, "added");
  close_unit(11);
  EXPECT_EQ(RunFixture::file("data.txt"), " new\r\n added\r\n");

  // A record written after reading the first one becomes the last.
  RunFixture::make_file("mixed.txt", "1\r\n2\r\n3\r\n");
  open_unit(11, {.file = "mixed.txt", .status = "old"});
  integer n = 0;
  read_list(11, n);
  write_list(11, "x");
  rewind_unit(11);
  // The records "2" and "3" after the written one are gone.
  EXPECT_EQ(rest_of(11), (std::vector<std::string>{"1", " x"}));
  close_unit(11);
}

TEST(Files, ActionsLimitTheTransfers) {
  RunFixture run(kDialect);
  RunFixture::make_file("r.txt", "5\n");
  open_unit(11, {.file = "r.txt", .status = "old", .action = "read"});
  open_unit(12, {.file = "w.txt", .status = "new", .action = "write"});
  integer status = 0, n = 0;
  write_list(11, "x", iostat(status));
  // A write on a read-only unit gives status 111, and a read on a write-only unit gives 110; the
  // read file is left untouched.
  EXPECT_EQ(status, 111);
  read_list(12, n, iostat(status));
  EXPECT_EQ(status, 110);
  EXPECT_EQ(run.ended_with([&] { read_list(12, n); }), 1);
  EXPECT_EQ(run.err(), "cobalt: severe (110): read on a unit opened for writing only, unit 12, file w.txt\r\n");
  EXPECT_EQ(RunFixture::file("r.txt"), "5\n");
}

TEST(Files, DeleteAndScratchFilesLeaveNothingBehind) {
  RunFixture run(kDialect);
  open_unit(11, {.file = "gone.txt", .status = "new"});
  write_list(11, "x");
  close_unit(11, "DELETE");
  EXPECT_FALSE(RunFixture::exists("gone.txt"));

  // Counted before the scratch unit opens; after the close the count must match, so the scratch
  // file is gone even with "keep".
  const std::size_t before = files_in_directory();
  open_unit(33, {.status = "scratch", .action = "readwrite"});
  write_list(33, "kept until close");
  rewind_unit(33);
  EXPECT_EQ(rest_of(33), std::vector<std::string>{" kept until close"});
  close_unit(33, "keep");
  EXPECT_EQ(files_in_directory(), before);
}

TEST(Files, EveryWayOutClosesTheUnitsAndKeepsWhatWasWritten) {
  // Way 0 stops the program, way 1 ends it, and way 2 fails a console read of a number from
  // "letters" and ends with the report.
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    RunFixture run(kDialect);
    run.type("letters\n");
    const auto ended = run.ended_with([way] {
      open_unit(11, {.file = "rows.txt", .status = "new"});
      open_unit(33, {.status = "scratch"});
      write_list(11, "row 1");
      write_list(33, "scratch row");
      if (way == 0) stop_program("stopped");
      if (way == 1) end_program();
      integer n;
      read_list(star, n);  // fails: the report
    });
    // Only the report ends with exit code 1; stopping and ending give 0.
    EXPECT_EQ(ended, way == 2 ? 1 : 0);
    EXPECT_EQ(RunFixture::file("rows.txt"), " row 1\r\n");
    // Only rows.txt is left, since the scratch unit's file went away when the run closed its
    // units.
    EXPECT_EQ(files_in_directory(), 1u);
  }
}

TEST(Files, InquireAndReopen) {
  RunFixture run(kDialect);
  // Trailing blanks of a name are ignored, and an all-blank name names no file.
  EXPECT_FALSE(inquire_file("here.txt"));
  RunFixture::make_file("here.txt", "");
  EXPECT_TRUE(inquire_file("here.txt   "));
  EXPECT_FALSE(inquire_file("   "));
  // One file cannot be connected to two units; opening a connected unit
  // again closes its first file.
  open_unit(11, {.file = "here.txt"});
  integer status = 0;
  open_unit(12, {.file = "here.txt"}, iostat(status));
  EXPECT_GT(status, 0);
  open_unit(11, {.file = "other.txt"});
  open_unit(12, {.file = "here.txt"});
  close_unit(11);
  close_unit(12);
  close_unit(13);  // not connected: nothing happens
}

TEST(Arrays, AllocateAndDeallocate) {
  IntArray a;
  // Deallocating an array that is not allocated returns a nonzero status, 1 here.
  EXPECT_EQ(deallocate_array(a), 1);
  EXPECT_EQ(allocate_array(a, 3), 0);
  EXPECT_EQ(a.size(), 3);
  a(1) = -4;
  a(3) = 9;
  EXPECT_EQ(a(1) + a(2) + a(3), 5);
  EXPECT_NE(allocate_array(a, 5), 0);  // already allocated
  EXPECT_EQ(deallocate_array(a), 0);
  EXPECT_FALSE(a.allocated());
  // Allocating zero elements still counts as allocated, with size 0.
  EXPECT_EQ(allocate_array(a, 0), 0);  // no elements
  EXPECT_EQ(a.size(), 0);
}

#if !defined(__SANITIZE_ADDRESS__)
// A memory limit makes the allocation fail for certain; the address
// sanitizer needs more address space than such a limit leaves.
void allocate_beyond_the_limit() {
  rlimit limit{};
  // Caps the address space at 256 MiB. Two billion 4-byte integers need about 8 GB, so the
  // allocation cannot succeed.
  limit.rlim_cur = limit.rlim_max = 256u << 20;
  ::setrlimit(RLIMIT_AS, &limit);
  IntArray a;
  const integer status = allocate_array(a, 2'000'000'000);
  // The exit code reports the result to the death test: 0 only if the status is nonzero and the
  // array stays unallocated.
  std::exit(status != 0 && !a.allocated() ? 0 : 1);
}

TEST(ArraysDeathTest, MemoryThatCannotBeHadIsAStatusNotACrash) {
  // EXPECT_EXIT runs the function in a child process, so the memory limit never reaches the rest
  // of the tests.
  EXPECT_EXIT(allocate_beyond_the_limit(), testing::ExitedWithCode(0), "");
}
#endif

TEST(Random, UniformValuesInTheUnitIntervalAndNewSequencesAfterAReseed) {
  RunFixture run(kDialect);
  std::vector<float> first;
  // Checks all 10000 draws against [0, 1) and keeps the first five to compare after the reseed.
  for (int i = 0; i < 10000; ++i) {
    const float r = random_uniform();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    if (i < 5) first.push_back(r);
  }
  random_reseed();
  std::vector<float> again;
  for (int i = 0; i < 5; ++i) again.push_back(random_uniform());
  // After the reseed the first five values differ from the earlier sequence.
  EXPECT_NE(first, again);
}

}  // namespace
}  // namespace recio
