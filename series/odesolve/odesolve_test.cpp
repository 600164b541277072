/*
 * Runs the odesolve program end to end with a given console input and optional preloaded files,
 * then checks its exit status, console bytes, error stream and the records left in Result.dat.
 * lines_of splits captured bytes into CR LF records, which the tests compare against the
 * fixed-width header and row layout. The cases cover the table for two start values, print fields
 * and reals that overflow, an older Result.dat being replaced, and input that cannot be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/expect_bytes.hpp"
#include "testing/program_run.hpp"

namespace {

using recio_testing::exited_with;
using recio_testing::RunResult;

// Files default to none, so Result.dat is absent before the run unless a test supplies it.
RunResult run_with(const std::string& input, std::map<std::string, std::string> files = {}) {
  return recio_testing::run_deliverable("odesolve", input, std::move(files));
}

constexpr const char* kPrompt = " Inut initial condition y(0): ";
// Six blanks, then Pos, Res and Err right-justified in five columns with
// nine blanks between: 39 characters.
constexpr const char* kHeader = "        Pos           Res           Err";

// Cuts after each CR LF; a trailing fragment without CR LF is not returned, and the expectation
// below flags it because start then stops short of the size.
std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  EXPECT_EQ(start, bytes.size()) << "the last record is not ended by CR LF";
  return lines;
}

// Column n is index n - 1, so Pos in columns 9 to 11 is substr(8, 3).
TEST(Odesolve, HeaderIs39CharactersWithTheTextsInColumns9To11_23To25_37To39) {
  const std::string header = kHeader;
  ASSERT_EQ(header.size(), 39u);
  EXPECT_EQ(header.substr(8, 3), "Pos");
  EXPECT_EQ(header.substr(22, 3), "Res");
  EXPECT_EQ(header.substr(36, 3), "Err");
}

TEST(Odesolve, TableForYZeroOneHalf) {
  const RunResult r = run_with("0.5\n");
  EXPECT_TRUE(exited_with(r, 0));
  EXPECT_BYTES_EQ("", r.err);
  ASSERT_EQ(r.files.count("Result.dat"), 1u);
  const auto file = lines_of(r.files.at("Result.dat"));
  // One header plus 21 rows for t = 0.0, 0.1, ..., 2.0.
  ASSERT_EQ(file.size(), 22u);
  EXPECT_EQ(file[0], kHeader);
  struct Row {
    int index;
    const char* text;
  } rows[] = {
      {0, "     0.000000      0.500000      0.000000"},  {1, "     0.100000      0.657415      0.000000"},
      {5, "     0.500000      1.425639      0.000000"},  {10, "     1.000000      2.640859      0.000000"},
      {15, "     1.500000      4.009155      0.000000"}, {20, "     2.000000      5.305472      0.000000"},
  };
  // Row k sits in record k + 1, since the header is record 0.
  for (const Row& row : rows) EXPECT_EQ(file[static_cast<std::size_t>(row.index) + 1], row.text);
  for (std::size_t i = 1; i < file.size(); ++i) {
    // The row gets three values, so the record holds 1X, F12.6 and twice 2X, F12.6: 1 + 12 + 2 +
    // 12 + 2 + 12 = 41.
    EXPECT_EQ(file[i].size(), 41u);
    // Characters 29 to 40 are the third F12.6 field, the absolute error.
    EXPECT_EQ(file[i].substr(29), "    0.000000");  // the error column
  }
  // The console shows the same records; the header continues the prompt's
  // pending record, since piped input does not end it.
  std::string expected_console = std::string(kPrompt) + kHeader + "\r\n";
  for (std::size_t i = 1; i < file.size(); ++i) expected_console += file[i] + "\r\n";
  EXPECT_BYTES_EQ(expected_console, r.out);
}

// With y0 = 1 the term (y0 - 1) e^t vanishes and the exact solution is (t + 1)^2: 1.21 at t = 0.1,
// 1.44 at 0.2 and 9 at 2.
TEST(Odesolve, ExactSolutionForYZeroOne) {
  const RunResult r = run_with("1\n");
  EXPECT_TRUE(exited_with(r, 0));
  const auto file = lines_of(r.files.at("Result.dat"));
  ASSERT_EQ(file.size(), 22u);
  EXPECT_EQ(file[2], "     0.100000      1.210000      0.000000");
  EXPECT_EQ(file[3], "     0.200000      1.440000      0.000000");
  EXPECT_EQ(file[21], "     2.000000      9.000000      0.000000");
}

TEST(Odesolve, LargeStartValueOverflowsTheFieldsAndStopsOnTheMinimumStep) {
  const RunResult r = run_with("100000\n");
  EXPECT_TRUE(exited_with(r, 0));
  EXPECT_BYTES_EQ("minimum h is exceeded\r\n", r.err);
  const auto file = lines_of(r.files.at("Result.dat"));
  ASSERT_EQ(file.size(), 15u);  // the header and 14 rows, t = 0.0 to 1.3
  EXPECT_EQ(file[1].substr(0, 13), "     0.000000");
  // The second field: 100000 with six decimals needs 13 characters, one more than F12.6 holds, so
  // the field is filled with asterisks.
  EXPECT_EQ(file[1].substr(15, 12), "************");
  EXPECT_EQ(file[14].substr(0, 13), "     1.300000");
  const auto console = lines_of(r.out);
  ASSERT_EQ(console.size(), 15u);
  // The run stops after the t = 1.3 row reached both outputs, so their last records agree.
  EXPECT_EQ(console.back(), file.back());
}

TEST(Odesolve, AStartValueNearTheLargestRealStopsInsteadOfSpinning) {
  // The stages overflow and the error estimate is not a number: no step is
  // ever accepted or refused, so the run ends with a message of its own.
  const RunResult r = run_with("1.7e308\n");
  EXPECT_TRUE(exited_with(r, 0));
  EXPECT_BYTES_EQ("The solution exceeds the real range\r\n", r.err);
  const auto file = lines_of(r.files.at("Result.dat"));
  ASSERT_EQ(file.size(), 2u);  // the header and the row of t = 0
  EXPECT_EQ(file[1], "     0.000000  ************      0.000000");
}

// The old 5000-character content has no CR LF; requiring that no 'x' survives shows the run's
// records replace it entirely instead of leaving a tail.
TEST(Odesolve, ASecondRunLeavesOnlyItsOwnContent) {
  const std::string old_content(5000, 'x');
  const RunResult r = run_with("1\n", {{"Result.dat", old_content}});
  EXPECT_TRUE(exited_with(r, 0));
  const std::string& content = r.files.at("Result.dat");
  EXPECT_EQ(content.find('x'), std::string::npos);
  EXPECT_EQ(lines_of(content).size(), 22u);
}

// Both inputs fail in GETDATA's read, before OUTPUT's mode 0 opens unit 111, so the run exits with
// status 1 and leaves no file.
TEST(Odesolve, BadInputEndsWithTheReportBeforeTheFileIsOpened) {
  struct Case {
    const char* input;
    const char* err;
  } cases[] = {
      {"abc\n", "cobalt: severe (59): list-directed I/O syntax error, unit -4, file CONIN$\r\n"},
      {"", "cobalt: severe (24): end-of-file during read, unit -4, file CONIN$\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const RunResult r = run_with(c.input);
    EXPECT_TRUE(exited_with(r, 1));
    EXPECT_BYTES_EQ(std::string(kPrompt) + "\r\n", r.out);  // the pending prompt is ended
    EXPECT_BYTES_EQ(c.err, r.err);
    EXPECT_TRUE(r.files.empty());
  }
}

}  // namespace
