// linefit end to end: the column it adds to Task1.dat, the fitted line
// through DataLine.dat, the listing of Task1.dat, and its failures.
#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "testing/expect_bytes.hpp"
#include "testing/program_run.hpp"

namespace {

using recio_testing::exited_with;
using recio_testing::RunResult;

using Files = std::map<std::string, std::string>;

RunResult run_with(Files files) { return recio_testing::run_deliverable("linefit", "", std::move(files)); }

std::optional<std::string> file_of(const RunResult& r, const std::string& name) {
  const auto found = r.files.find(name);
  if (found == r.files.end()) return std::nullopt;
  return found->second;
}

// Ranges of width zero make the random column known: abscissas 0.5,
// ordinates 0.25.
constexpr const char* kOneFixedPoint = "1\n0.5\n0.5\n0.25\n0.25\n";
constexpr const char* kTwoFixedPoints = "2\n0.5\n0.5\n0.25\n0.25\n";
constexpr const char* kLineTwoXPlusOne = "0\n1\n1\n3\n2\n5\n";

constexpr const char* kNotExists = "The file Task1.datis not exists...\r\n";
constexpr const char* kExists = "The file is exists...\r\n";
constexpr const char* kHyphens = "-------------\r\n";
constexpr const char* kFitTwoXPlusOne = "k =        2.000000\r\nb =        1.000000\r\n";

TEST(Linefit, FirstRunCreatesTheColumnFitsAndLists) {
  const RunResult r = run_with({{"TaskDat.dat", kTwoFixedPoints}, {"DataLine.dat", kLineTwoXPlusOne}});
  EXPECT_TRUE(exited_with(r, 0));
  EXPECT_BYTES_EQ(std::string(kNotExists) + kHyphens + kFitTwoXPlusOne + kHyphens +
                      "   5.000000E-01\r\n   5.000000E-01\r\n",
                  r.out);
  EXPECT_BYTES_EQ("", r.err);
  // One item per record: the field alone, its four trailing blank columns unwritten.
  EXPECT_EQ(file_of(r, "Task1.dat"), " 5.000000E-01\r\n 5.000000E-01\r\n");
}

TEST(Linefit, SecondRunAppendsOrdinatesAndListsAllFour) {
  const RunResult first = run_with({{"TaskDat.dat", kTwoFixedPoints}, {"DataLine.dat", kLineTwoXPlusOne}});
  ASSERT_TRUE(exited_with(first, 0));
  const RunResult second = run_with(first.files);
  EXPECT_TRUE(exited_with(second, 0));
  EXPECT_BYTES_EQ(std::string(kExists) + kHyphens + kFitTwoXPlusOne + kHyphens +
                      "   5.000000E-01\r\n   5.000000E-01\r\n   2.500000E-01\r\n   2.500000E-01\r\n",
                  second.out);
  EXPECT_EQ(file_of(second, "Task1.dat"), " 5.000000E-01\r\n 5.000000E-01\r\n 2.500000E-01\r\n 2.500000E-01\r\n");
}

// Values of a one-column file, or the first column of a two-column one.
std::vector<double> first_fields(const std::string& file) {
  std::vector<double> values;
  std::size_t start = 0;
  for (std::size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2) {
    double value = 0;
    const std::size_t first = file.find_first_not_of(' ', start);
    std::from_chars(file.data() + first, file.data() + end, value);
    values.push_back(value);
  }
  return values;
}

TEST(Linefit, RandomColumnsStayInTheirRangesAndAreListedInFileOrder) {
  Files files{{"TaskDat.dat", "2\n0.0\n1.0\n0.0\n1.0\n"}, {"DataLine.dat", kLineTwoXPlusOne}};
  const RunResult first = run_with(files);
  ASSERT_TRUE(exited_with(first, 0));
  const RunResult second = run_with(first.files);
  ASSERT_TRUE(exited_with(second, 0));
  ASSERT_TRUE(file_of(second, "Task1.dat"));
  const std::string table = file_of(second, "Task1.dat").value_or("");
  const std::vector<double> values = first_fields(table);
  ASSERT_EQ(values.size(), 4u);
  for (std::size_t i = 0; i < table.size(); i += 15) EXPECT_EQ(table.substr(i + 13, 2), "\r\n") << table;
  for (double v : values) EXPECT_TRUE(v >= 0.0 && v <= 1.0) << v;
  EXPECT_EQ(*file_of(first, "Task1.dat"), table.substr(0, 30));  // the abscissas stay first

  // The listing after the second fit: the four values, one a line.
  const std::string header = std::string(kExists) + kHyphens + kFitTwoXPlusOne + kHyphens;
  ASSERT_EQ(second.out.substr(0, header.size()), header);
  const std::vector<double> listed = first_fields(second.out.substr(header.size()));
  ASSERT_EQ(listed.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(listed[i], values[i], 1e-6);
}

TEST(Linefit, ListsTheFirstColumnOfATableFile) {
  const RunResult r = run_with({{"TaskDat.dat", kOneFixedPoint},
                                {"DataLine.dat", kLineTwoXPlusOne},
                                {"Task1.dat", " 1.000000E+00     2.000000E+00\r\n-3.000000E+00     4.000000E+00\r\n"}});
  EXPECT_TRUE(exited_with(r, 0));
  EXPECT_BYTES_EQ(std::string(kExists) + kHyphens + kFitTwoXPlusOne + kHyphens +
                      "       1.000000\r\n      -3.000000\r\n   2.500000E-01\r\n",
                  r.out);
  EXPECT_EQ(file_of(r, "Task1.dat"),
            " 1.000000E+00     2.000000E+00\r\n-3.000000E+00     4.000000E+00\r\n 2.500000E-01\r\n");
}

TEST(Linefit, FitsThePairsOfDataLine) {
  struct Case {
    const char* what;
    const char* data_line;
    const char* fit;  // the k and b lines
  } cases[] = {
      {"one value a line", kLineTwoXPlusOne, kFitTwoXPlusOne},
      {"a word ends the pairs", "0\n1\n1\n3\nword\n5\n", kFitTwoXPlusOne},
      {"an abscissa without ordinate is ignored", "0\n1\n1\n3\n2\n", kFitTwoXPlusOne},
      {"empty lines are skipped, the rest of a line too", "\n0 9\n\n1\n1 x\n3\n", kFitTwoXPlusOne},
      // The numerator takes the mean of y before its rounding to single,
      // and b takes k before it; each other order changes the last digit of b.
      {"sums, means and quotients in their precisions", "-4.5\n4.7\n-1.2\n1.4\n2.2\n-2.4\n",
       "k =       -1.059994\r\nb =   -3.326462E-03\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult r = run_with({{"TaskDat.dat", kOneFixedPoint}, {"DataLine.dat", c.data_line}});
    EXPECT_TRUE(exited_with(r, 0));
    EXPECT_BYTES_EQ(std::string(kNotExists) + kHyphens + c.fit + kHyphens + "   5.000000E-01\r\n", r.out);
    EXPECT_BYTES_EQ("", r.err);
  }
}

// No divisor is tested: data that fix no line end the run after the first
// hyphen line, before k, b and the listing.
TEST(Linefit, DataThatFixNoLineEndWithTheMathReport) {
  const std::string invalid = "\r\nrun-time error M6101: MATH\r\n- floating-point error: invalid\r\n";
  const std::string divide = "\r\nrun-time error M6103: MATH\r\n- floating-point error: divide by zero\r\n";
  struct Case {
    const char* what;
    const char* data_line;
    std::string err;
  } cases[] = {
      {"no values: 0.0 / 0", "", invalid},
      {"one abscissa only", "4\n", invalid},
      {"two values on one line make no pair", "0 1\n1 3\n", invalid},  // the pair (0, 1) alone: 0/0
      {"equal abscissas, zero numerator", "1\n1\n1\n5\n", invalid},
      {"equal abscissas, a numerator rounding leaves", "7\n0.1\n7\n0.2\n", divide},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult r = run_with({{"TaskDat.dat", kOneFixedPoint}, {"DataLine.dat", c.data_line}});
    EXPECT_TRUE(exited_with(r, 1));
    EXPECT_BYTES_EQ(std::string(kNotExists) + kHyphens, r.out);
    EXPECT_BYTES_EQ(c.err, r.err);
    EXPECT_EQ(file_of(r, "Task1.dat"), " 5.000000E-01\r\n");  // written and closed before the fit
  }
}

TEST(Linefit, MissingFiles) {
  // No DataLine.dat: Task1.dat is written, then the arrow line and the stop.
  const RunResult no_data = run_with({{"TaskDat.dat", kOneFixedPoint}});
  EXPECT_TRUE(exited_with(no_data, 0));
  EXPECT_BYTES_EQ(std::string(kNotExists) + "-><-\r\n'DataLine.dat'file opening error...\r\n\r\n", no_data.out);
  EXPECT_BYTES_EQ("", no_data.err);
  EXPECT_EQ(file_of(no_data, "Task1.dat"), " 5.000000E-01\r\n");

  // No TaskDat.dat: opening it creates it empty, and its first read ends
  // the run before Task1.dat is opened.
  const RunResult no_control = run_with({{"DataLine.dat", kLineTwoXPlusOne}});
  EXPECT_TRUE(exited_with(no_control, 1));
  EXPECT_BYTES_EQ(kNotExists, no_control.out);
  EXPECT_BYTES_EQ("\r\nrun-time error F6001: READ(TaskDat.dat)\r\n- end of file encountered\r\n", no_control.err);
  EXPECT_EQ(file_of(no_control, "TaskDat.dat"), "");
  EXPECT_EQ(file_of(no_control, "Task1.dat"), std::nullopt);
}

}  // namespace
