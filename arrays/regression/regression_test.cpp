#include <gtest/gtest.h>

#include <string>

#include "testing/expect_bytes.hpp"
#include "testing/program_run.hpp"

namespace {

using recio_testing::exited_with;
using recio_testing::RunRequest;
using recio_testing::RunResult;

RunResult run_with(const std::string& input) { return recio_testing::run_deliverable("regression", input); }

// What the console shows before the points when input is piped: each record
// loses its first character to carriage control and follows the line end
// owed by the one before.
constexpr const char* kHeader = "Enter number of points\r\nx_____y\r\n      ";

TEST(Regression, LinesThroughTypedPoints) {
  struct Case {
    const char* input;
    const char* k;
    const char* b;
  } cases[] = {
      {"2\n0 1\n1 3\n", "       2.000000", "       1.000000"},
      {"3\n1 2\n2 4\n3 6\n", "       2.000000", "   0.000000E+00"},
      {"3\n1,2\n2 , 4\n3\n6\n", "       2.000000", "   0.000000E+00"},  // comma, blanks, two lines
      {"2\n0 1 99\n1 3 x\n", "       2.000000", "       1.000000"},      // the rest of a line is ignored
      {"3\n0 0\n1 1\n3 2\n", "   6.428572E-01", "   1.428571E-01"},  // below 1: exponent form
      {"2\n-1 5\n1 -5\n", "      -5.000000", "   0.000000E+00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const RunResult r = run_with(c.input);
    EXPECT_TRUE(exited_with(r, 0));
    EXPECT_BYTES_EQ(std::string(kHeader) + "\r\nk=" + c.k + "\r\nb=" + c.b + "\r\n", r.out);
    EXPECT_BYTES_EQ("", r.err);
  }
}

TEST(Regression, NoLineEndsWithTheMathReport) {
  const char* inputs[] = {
      "0\n",         // mean of no points: 0/0
      "-3\n",        // no points read, then 0/0 for k
      "1\n2 3\n",    // one point fixes no line: 0/0
      "2\n1 1\n1 5\n",  // one x value twice: the denominator is zero
  };
  for (const char* input : inputs) {
    SCOPED_TRACE(input);
    const RunResult r = run_with(input);
    EXPECT_TRUE(exited_with(r, 1));
    EXPECT_BYTES_EQ(std::string(kHeader) + "\r\n", r.out);  // the owed line end, and no k or b
    EXPECT_BYTES_EQ("\r\nrun-time error M6101: MATH\r\n- floating-point error: invalid\r\n", r.err);
  }
}

TEST(Regression, BadInputEndsWithTheReadReports) {
  struct Case {
    const char* input;
    const char* out;
    const char* err;
  } cases[] = {
      {"abc\n", "Enter number of points\r\n", "\r\nrun-time error F6002: READ(CON)\r\n- value is not a valid number\r\n"},
      {"2\n1 x\n", "Enter number of points\r\nx_____y\r\n      \r\n",
       "\r\nrun-time error F6002: READ(CON)\r\n- value is not a valid number\r\n"},
      {"", "Enter number of points\r\n", "\r\nrun-time error F6001: READ(CON)\r\n- end of file encountered\r\n"},
      {"2\n0 1\n", "Enter number of points\r\nx_____y\r\n      \r\n",
       "\r\nrun-time error F6001: READ(CON)\r\n- end of file encountered\r\n"},
      {"2\n0 1\n\x1a\n1 3\n", "Enter number of points\r\nx_____y\r\n      \r\n",  // Ctrl-Z ends the input
       "\r\nrun-time error F6001: READ(CON)\r\n- end of file encountered\r\n"},
      {"1e39\n", "Enter number of points\r\n", "\r\nrun-time error F6004: READ(CON)\r\n- value is not a valid integer\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const RunResult r = run_with(c.input);
    EXPECT_TRUE(exited_with(r, 1));
    EXPECT_BYTES_EQ(c.out, r.out);
    EXPECT_BYTES_EQ(c.err, r.err);
  }
}

TEST(Regression, OnATerminalTheTypedCountStaysOnThePromptLine) {
  RunRequest request;
  request.program = recio_testing::program_path("regression");
  request.terminal = true;
  request.terminal_lines = {"2", "0 1", "1 3"};
  const RunResult r = recio_testing::run(request);
  EXPECT_TRUE(exited_with(r, 0));
  // The terminal echoes each typed line; a read cancels the owed line end,
  // so the next record starts on the line below without an empty line.
  EXPECT_BYTES_EQ("Enter number of points2\nx_____y\r\n      0 1\n1 3\nk=       2.000000\r\nb=       1.000000\r\n",
                  r.out);
}

}  // namespace
