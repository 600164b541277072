/*
 * Runs tanhcombo with one value of y and checks the whole console: prompt, F(0.5) line, then the
 * res line. Unreadable input, or input that ends before a number, exits with status 1 after the
 * prompt alone.
 */
#include <string>
#include <vector>

#include "testing/expect_bytes.hpp"
#include "testing/program_run.hpp"

namespace {

using recio_testing::exited_with;
using recio_testing::RunResult;

constexpr const char* kPrompt = " Input y=\r\n";
constexpr const char* kHalfLine = " f(0.5)=  0.462117157260010     \r\n";

RunResult run_tanhcombo(const std::string& input) { return recio_testing::run_deliverable("tanhcombo", input); }

// The first row is the example at the top of tanhcombo.cpp.
TEST(Tanhcombo, PrintsFAtOneHalfAndTheExpressionForEachInput) {
  struct Case {
    std::string y;
    std::string result_line;
  };
  // At y = -1, F(y + 1) and F(y^2 - 1) are F(0) = 0, so res = 1.7·F(0.25) / 6 ≈ 1.7 · 0.244919 / 6
  // ≈ 0.0693936, small enough to print in E form.
  const std::vector<Case> cases = {
      {"1", " res =   0.3907362    "},  {"0", " res =   0.2868480    "},
      {"0.5", " res =   0.3355853    "}, {"2", " res =   0.4808187    "},
      {"3", " res =   0.4830089    "},  {"-1", " res =   6.9393620E-02"},
      {"10", " res =  -9.1585143E-08"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("y = " + c.y);
    RunResult result = run_tanhcombo(c.y + "\n");
    EXPECT_TRUE(exited_with(result, 0));
    EXPECT_BYTES_EQ(std::string(kPrompt) + kHalfLine + c.result_line + "\r\n", result.out);
    EXPECT_BYTES_EQ("", result.err);
  }
}

// The F(0.5) line follows the read, so a failed read shows none of it.
TEST(Tanhcombo, InputThatIsNotANumberOrEndsEarlyEndsWithTheReport) {
  struct Case {
    std::string input, err;
  };
  const std::vector<Case> cases = {
      {"y\n", "cobalt: severe (59): list-directed I/O syntax error, unit -4, file CONIN$\r\n"},
      {"", "cobalt: severe (24): end-of-file during read, unit -4, file CONIN$\r\n"},
      {"\n\n", "cobalt: severe (24): end-of-file during read, unit -4, file CONIN$\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("input: " + c.input);
    RunResult result = run_tanhcombo(c.input);
    EXPECT_TRUE(exited_with(result, 1));
    EXPECT_BYTES_EQ(kPrompt, result.out);
    EXPECT_BYTES_EQ(c.err, result.err);
  }
}

}  // namespace
