/*
 * Runs the coshseries program on typed input and checks the whole transcript byte for byte:
 * prompts and results on standard output, reports on standard error, the exit status and the files
 * left behind. Each case gives both answers at once, so the expected output holds every prompt
 * written before the run ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "testing/expect_bytes.hpp"
#include "testing/program_run.hpp"

namespace {

using recio_testing::exited_with;
using recio_testing::RunResult;

RunResult run_with(const std::string& input) { return recio_testing::run_deliverable("coshseries", input); }

// Each list-directed line starts with a blank and ends with CR LF, and both prompts come before
// any result line.
constexpr const char* kPrompts = " Input x: \r\n Input Eps: \r\n";

TEST(Coshseries, TranscriptForOneAndAMillionth) {
  const RunResult r = run_with("1\n0.000001\n");
  EXPECT_TRUE(exited_with(r, 0));
  EXPECT_BYTES_EQ(std::string(kPrompts) +
                      " Res =    1.543081    \r\n"
                      " (exp(x) + exp(-x))/2 =    1.543081    \r\n",
                  r.out);
  EXPECT_BYTES_EQ("", r.err);
  EXPECT_TRUE(r.files.empty());
}

// With x = 1 and eps = 2 the starting term 1 is already below eps, so no term is added and Res
// stays 1.000000 beside 1.543081. With eps = 0.001 the loop adds 0.5, 1/24 and 1/720, then adds
// 1/40320 and stops because it is below eps, giving 1.543080.
TEST(Coshseries, ResultTable) {
  struct Row {
    const char* x;
    const char* eps;
    const char* res;        // the field of "Res = "
    const char* reference;  // the field of "(exp(x) + exp(-x))/2 = "
  } rows[] = {
      {"1", "0.000001", "   1.543081    ", "   1.543081    "},
      {"1", "0.001", "   1.543080    ", "   1.543081    "},
      {"2", "0.00001", "   3.762196    ", "   3.762196    "},
      {"0.5", "0.1", "   1.127604    ", "   1.127626    "},
      {"0", "0.5", "   1.000000    ", "   1.000000    "},
      {"1", "2", "   1.000000    ", "   1.543081    "},
      {"10", "0.001", "   11013.23    ", "   11013.23    "},
      {"-3", "0.0000001", "   10.06766    ", "   10.06766    "},
      // The sum overflows single while the terms stay finite: the loop ends.
      {"89.5", "1e-7", "       Infinity", "       Infinity"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("x = ") + row.x + ", eps = " + row.eps);
    const RunResult r = run_with(std::string(row.x) + "\n" + row.eps + "\n");
    EXPECT_TRUE(exited_with(r, 0));
    EXPECT_BYTES_EQ(std::string(kPrompts) + " Res = " + row.res + "\r\n (exp(x) + exp(-x))/2 = " +
                        row.reference + "\r\n",
                    r.out);
  }
}

TEST(Coshseries, ValuesTypedTogetherOrWithCommas) {
  // A read takes the first value of its line; a comma-separated line works too.
  const RunResult r = run_with("2, 7\n1e-5 9\n");
  EXPECT_TRUE(exited_with(r, 0));
  // Only x = 2 and eps = 1e-5 are read, which gives the Res of the matching table row.
  EXPECT_NE(r.out.find(" Res =    3.762196    \r\n"), std::string::npos) << r.out;
}

// A failing read ends the run with status 1 and the library's report, and standard output holds
// only the prompts written before it. 1e39 is beyond the single range, and in "1\n\n" the blank
// line gives no value, so the second read reaches end of file.
TEST(Coshseries, BadInputEndsWithTheReport) {
  struct Case {
    const char* input;
    const char* out;
    const char* err;
  } cases[] = {
      {"abc\n", " Input x: \r\n", "cobalt: severe (59): list-directed I/O syntax error, unit -4, file CONIN$\r\n"},
      {"1\nx1\n", kPrompts, "cobalt: severe (59): list-directed I/O syntax error, unit -4, file CONIN$\r\n"},
      {"1e39\n", " Input x: \r\n", "cobalt: severe (64): input conversion error, unit -4, file CONIN$\r\n"},
      {"", " Input x: \r\n", "cobalt: severe (24): end-of-file during read, unit -4, file CONIN$\r\n"},
      {"1\n\n", kPrompts, "cobalt: severe (24): end-of-file during read, unit -4, file CONIN$\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const RunResult r = run_with(c.input);
    EXPECT_TRUE(exited_with(r, 1));
    EXPECT_BYTES_EQ(c.out, r.out);
    EXPECT_BYTES_EQ(c.err, r.err);
  }
}

TEST(Coshseries, InputsForWhichTheSeriesNeverEndsStopWithAMessage) {
  struct Case {
    const char* input;
    const char* err;
  } cases[] = {
      {"1\n0\n", "Eps must be a positive number\r\n"},
      {"1\n-0.5\n", "Eps must be a positive number\r\n"},
      {"95\n1e-7\n", "The series diverges: a term exceeds the real range\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const RunResult r = run_with(c.input);
    // These stops come from the program's own checks, so the status is 0, nothing follows the
    // prompts and the run does not hang.
    EXPECT_FALSE(r.timed_out);
    EXPECT_TRUE(exited_with(r, 0));
    EXPECT_BYTES_EQ(kPrompts, r.out);
    EXPECT_BYTES_EQ(c.err, r.err);
  }
}

}  // namespace
