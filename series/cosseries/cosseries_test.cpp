/*
 * Checks the cosseries program through whole runs: both printed sums for a set of inputs, the
 * library's reports when a read fails, and the program's own messages where a series would never
 * end. Output, error text and exit status are compared byte for byte.
 */
#include <string>
#include <vector>

#include "testing/expect_bytes.hpp"
#include "testing/program_run.hpp"

namespace {

using recio_testing::exited_with;
using recio_testing::RunResult;

// The prompts have no colon, and each is its own list-directed line.
constexpr const char* kPrompts = " Input x \r\n Input e \r\n";
constexpr const char* kSyntaxReport = "cobalt: severe (59): list-directed I/O syntax error, unit -4, file CONIN$\r\n";
constexpr const char* kEndOfFileReport = "cobalt: severe (24): end-of-file during read, unit -4, file CONIN$\r\n";

RunResult run_cosseries(const std::string& input) { return recio_testing::run_deliverable("cosseries", input); }

// The first row is the example at the top of cosseries.cpp.
TEST(Cosseries, PrintsBothSumsForEachInput) {
  struct Case {
    std::string x, eps;
    std::string cosine_line, second_line;
  };
  // With x = 1 and eps = 2 the starting term 1 is already below eps, so both sums stay 1.000000.
  // With x = 0, one pass adds a zero term. A small sum, such as the second series at x = 10, is
  // printed in E form.
  const std::vector<Case> cases = {
      {"1", "0.000001", " RES:  0.5403023    ", " RES:  0.9392093    "},
      {"1", "0.001", " RES:  0.5403026    ", " RES:  0.9392090    "},
      {"0.5", "0.0001", " RES:  0.8775825    ", " RES:  0.9844831    "},
      {"2", "0.0000001", " RES: -0.4161468    ", " RES:  0.7761093    "},
      {"3", "0.000001", " RES: -0.9899924    ", " RES:  0.5600231    "},
      {"10", "0.0001", " RES: -0.8391190    ", " RES:  4.9839124E-02"},
      {"0", "0.5", " RES:   1.000000    ", " RES:   1.000000    "},
      {"1", "2", " RES:   1.000000    ", " RES:   1.000000    "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("x = " + c.x + ", eps = " + c.eps);
    RunResult result = run_cosseries(c.x + "\n" + c.eps + "\n");
    EXPECT_TRUE(exited_with(result, 0));
    EXPECT_BYTES_EQ(kPrompts + c.cosine_line + "\r\n" + c.second_line + "\r\n", result.out);
    EXPECT_BYTES_EQ("", result.err);
  }
}

TEST(Cosseries, InputThatIsNotANumberOrEndsEarlyEndsWithTheReport) {
  struct Case {
    std::string input, out, err;
  };
  // A failed read exits with status 1. With "1\n", both prompts appear, and then the read of e
  // reaches end of file.
  const std::vector<Case> cases = {
      {"abc\n", " Input x \r\n", kSyntaxReport},
      {"1\nabc\n", kPrompts, kSyntaxReport},
      {"", " Input x \r\n", kEndOfFileReport},
      {"1\n", kPrompts, kEndOfFileReport},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("input: " + c.input);
    RunResult result = run_cosseries(c.input);
    EXPECT_TRUE(exited_with(result, 1));
    EXPECT_BYTES_EQ(c.out, result.out);
    EXPECT_BYTES_EQ(c.err, result.err);
  }
}

// Inputs for which no term would ever fall below eps end with a message.
TEST(Cosseries, EndsWithAMessageWhereTheSeriesWouldNeverEnd) {
  struct Case {
    std::string input, out, err;
  };
  // For x = -1e20 the first term overflows: x*x/2 is 5e39 before it is stored, beyond the single
  // range.
  const std::vector<Case> cases = {
      {"1\n0\n", kPrompts, "Eps must be a positive number\r\n"},
      {"1\n-0.001\n", kPrompts, "Eps must be a positive number\r\n"},
      // The cosine terms of x = 100 pass 3.4e38 on their way up.
      {"100\n0.001\n", kPrompts, "The series diverges: a term exceeds the real range\r\n"},
      {"-1e20\n0.001\n", kPrompts, "The series diverges: a term exceeds the real range\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("input: " + c.input);
    RunResult result = run_cosseries(c.input);
    // The program's own stops exit with status 0.
    EXPECT_TRUE(exited_with(result, 0));
    EXPECT_BYTES_EQ(c.out, result.out);
    EXPECT_BYTES_EQ(c.err, result.err);
  }
}

}  // namespace
