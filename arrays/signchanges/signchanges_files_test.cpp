// signchanges loading its file: the worked file, sizes the program never
// writes, files that are damaged or not array files at all, and sizes that
// ask for more memory than the run may have.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "signchanges_runs.hpp"
#include "testing/expect_bytes.hpp"

namespace {

using namespace signchanges_test;
using namespace std::string_literals;
using recio_testing::exited_with;
using recio_testing::RunRequest;
using recio_testing::RunResult;

const std::string kLoaded = std::string(kAskName) + kReading + kArrayHeading;

TEST(SignchangesLoading, ArraysFromFilesShownOddFirst) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::int32_t> shown;
    std::int32_t changes;
  } cases[] = {
      // -4, 0, 9: the odd 9 comes first; 9 to -4 and -4 to 0 are changes.
      {"the 26-byte worked file",
       "\x4B\x04\x03\0\0\0\x04\x04\xFC\xFF\xFF\xFF\x04\x04\0\0\0\0\x04\x04\x09\0\0\0\x04\x82"s, {9, -4, 0}, 2},
      {"one element", array_file({-8}), {-8}, 0},
      {"a size record of 0", array_file({}), {}, 0},
      // A size below 1 leaves the array without elements: nothing is read
      // beyond the size record, and there is no change to count.
      {"a size record of -3", array_file(-3, {7, 8, 9}), {}, 0},
      {"elements beyond the size are not read", array_file(2, {1, -2, 3}), {1, -2}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult r = run_signchanges("array.dat\n", {{"array.dat", c.file}});
    EXPECT_TRUE(exited_with(r, 0));
    EXPECT_BYTES_EQ(kLoaded + shown_array(c.shown) + count_line(c.changes), r.out);
    EXPECT_BYTES_EQ("", r.err);
    EXPECT_EQ(r.files.at("array.dat"), c.file) << "loading leaves the file as it was";
  }
  EXPECT_EQ(cases[0].file.size(), 26u);
}

TEST(SignchangesLoading, AFileThatHoldsNoArrayEndsWithTheReport) {
  struct Case {
    const char* what;
    std::string file;
    std::string err;
  } cases[] = {
      {"fewer elements than its size", array_file(3, {7}),
       "\r\nrun-time error F6001: READ(array.dat)\r\n- end of file encountered\r\n"},
      {"no end mark after a killed run", array_file(3, {7}).substr(0, 13),
       "\r\nrun-time error F6001: READ(array.dat)\r\n- end of file encountered\r\n"},
      {"empty", "", "\r\nrun-time error F6001: READ(array.dat)\r\n- end of file encountered\r\n"},
      {"a text file", "1 2 3\r\n", "\r\nrun-time error F6040: READ(array.dat)\r\n- not an unformatted sequential file\r\n"},
      {"closing marker differs", "\x4B\x04\x02\0\0\0\x05\x82"s,
       "\r\nrun-time error F6041: READ(array.dat)\r\n- damaged unformatted record\r\n"},
      {"a size record of two bytes", "\x4B\x02\x02\0\x02\x82"s,
       "\r\nrun-time error F6042: READ(array.dat)\r\n- read beyond the end of the record\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult r = run_signchanges("array.dat\n", {{"array.dat", c.file}});
    EXPECT_TRUE(exited_with(r, 1));
    EXPECT_BYTES_EQ(std::string(kAskName) + kReading + "\r\n", r.out);
    EXPECT_BYTES_EQ(c.err, r.err);
    EXPECT_EQ(r.files.at("array.dat"), c.file);
  }
}

TEST(SignchangesLoading, AFileThatCannotBeOpenedStops) {
  RunRequest request;
  request.program = "/bin/sh";
  request.args = {"-c", "mkdir folder && exec \"$0\"", recio_testing::program_path("signchanges")};
  request.input = "folder\n";
  const RunResult r = recio_testing::run(request);
  EXPECT_TRUE(exited_with(r, 0));
  // The failure line, the open's empty message line, the stop.
  EXPECT_BYTES_EQ(std::string(kAskName) + kReading + "\r\nIOError while opening filefolder\r\n\r\nIOError!!!\r\n\r\n",
                  r.out);
  EXPECT_BYTES_EQ("", r.err);
}

constexpr std::int32_t kHugeSize = 2147483647;

// Under the machine's overcommit an array of 2^31-1 elements may be granted
// untouched; the run then meets the end of the file. Either way it ends
// with a message and reads nothing outside the array.
TEST(SignchangesLoading, AHugeSizeEndsWithAMessage) {
  const RunResult r = run_signchanges("array.dat\n", {{"array.dat", array_file(kHugeSize, {1, 2})}});
  ASSERT_EQ(r.signal, 0) << recio_testing::describe(r);
  if (r.exit_status == 0) {
    EXPECT_BYTES_EQ(std::string(kAskName) + kReading + "\r\nAllocation memory error\r\n\r\n", r.out);
    EXPECT_BYTES_EQ("", r.err);
  } else {
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_BYTES_EQ(std::string(kAskName) + kReading + "\r\n", r.out);
    EXPECT_BYTES_EQ("\r\nrun-time error F6001: READ(array.dat)\r\n- end of file encountered\r\n", r.err);
  }
}

#if !defined(__SANITIZE_ADDRESS__)
// Runs signchanges with its data memory limited to `kib` KiB (the address
// sanitizer needs more than such a limit leaves).
RunResult run_limited(int kib, const std::string& file) {
  RunRequest request;
  request.program = "/bin/sh";
  request.args = {"-c", "ulimit -d " + std::to_string(kib) + " && exec \"$0\"",
                  recio_testing::program_path("signchanges")};
  request.input = "array.dat\n";
  request.files = {{"array.dat", file}};
  return recio_testing::run(request);
}

const std::string kAllocationStop = kLoaded.substr(0, kLoaded.size() - std::string(kArrayHeading).size()) +
                                    "\r\nAllocation memory error\r\n\r\n";

TEST(SignchangesLoading, MemoryThatCannotBeHadStopsTheRun) {
  const RunResult r = run_limited(64 * 1024, array_file(kHugeSize, {1, 2}));
  EXPECT_TRUE(exited_with(r, 0));
  EXPECT_BYTES_EQ(kAllocationStop, r.out);
  EXPECT_BYTES_EQ("", r.err);
}

// 2^21 odd elements take 8 MiB, and the reordering 8 MiB more for its odd
// work array: 12.5 MiB of data hold the array but not both.
TEST(SignchangesLoading, AWorkArrayThatCannotBeHadEndsWithTheReport) {
  constexpr std::int32_t n = 1 << 21;
  const std::vector<std::int32_t> odd(n, 7);
  constexpr int limit_kib = 12800;
  // The array itself fits: with its last element missing the run reads up
  // to the end of the file.
  std::vector<std::int32_t> all_but_last(odd.begin(), odd.end() - 1);
  const RunResult short_file = run_limited(limit_kib, array_file(n, all_but_last));
  EXPECT_TRUE(exited_with(short_file, 1));
  EXPECT_BYTES_EQ("\r\nrun-time error F6001: READ(array.dat)\r\n- end of file encountered\r\n", short_file.err);

  // The work array asks for no status: the run ends with the report.
  const RunResult whole_file = run_limited(limit_kib, array_file(odd));
  EXPECT_TRUE(exited_with(whole_file, 1));
  EXPECT_BYTES_EQ("\r\nrun-time error F6050: ALLOCATE\r\n- insufficient memory\r\n", whole_file.err);
}
#endif

}  // namespace
