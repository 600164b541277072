// tabulate-slate and tabulate-slate2 end to end: the announcement, the
// console echo of the sine table, the records added to Task1.dat, and the
// ways a run stops before it touches Task1.dat.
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

// Every slate test starts its program through this one call, handing run_deliverable the
// deliverable's name, an empty second argument and the files the run directory starts with.
RunResult run_in(const char* deliverable, Files files) {
  return recio_testing::run_deliverable(deliverable, "", std::move(files));
}

// What Task1.dat holds after a run; nullopt when the run left none.
std::optional<std::string> task_file_of(const RunResult& r) {
  const auto found = r.files.find("Task1.dat");
  if (found == r.files.end()) return std::nullopt;
  return found->second;
}

// The console of a slate run is records without their first character,
// each line ended by CR LF.
constexpr const char* kCreating = "The file creation...\r\n";
constexpr const char* kAdding = "The adding data to existing file...\r\n";

// Three sine points with the step 0.5: the sine first, then the abscissa
// after the step; the record pairs that abscissa with the sine before it.
constexpr const char* kSineEcho =
    "   0.000000E+00\r\n   5.000000E-01\r\n"
    "   4.794255E-01\r\n       1.000000\r\n"
    "   8.414710E-01\r\n       1.500000\r\n";
// The first record pairs 0.0 + 0.5 = 0.5 with sin(0.0) = 0, and the last pairs 1.5 with sin(1.0) =
// 0.8414710, so sin(1.5) is computed nowhere in the table.
constexpr const char* kSineRecords =
    " 5.000000E-01     0.000000E+00\r\n"
    " 1.000000E+00     4.794255E-01\r\n"
    " 1.500000E+00     8.414710E-01\r\n";

// The dialect's report for a READ that finds no more lines in the named file: a blank line first,
// then two lines, each ended by CR LF. It goes to standard error and the run ends with status 1.
std::string end_of_file_report(const char* file) {
  return std::string("\r\nrun-time error F6001: READ(") + file + ")\r\n- end of file encountered\r\n";
}

TEST(TabulateSlate, SineTableRuns) {
  // The status and err fields default to 0 and "", so only the two failing cases spell them out. A
  // task_file_after of nullopt means the run must leave no Task1.dat. Each read takes a whole
  // line, so on "3 0.5" the 0.5 is skipped and the next line's value is read as the step.
  struct Case {
    const char* what;
    const char* control;
    std::optional<std::string> task_file_before;
    std::string out;
    std::optional<std::string> task_file_after;
    int status = 0;
    std::string err = "";
  } cases[] = {
      {"no Task1.dat: created", "3\n0.5\n", std::nullopt, std::string(kCreating) + kSineEcho, kSineRecords},
      {"Task1.dat present: appended, old lines kept", "3\n0.5\n", "old 1\r\nold 2\r\n",
       std::string(kAdding) + kSineEcho, std::string("old 1\r\nold 2\r\n") + kSineRecords},
      {"an empty Task1.dat is appended to", "3\n0.5\n", "", std::string(kAdding) + kSineEcho, kSineRecords},
      {"only the first value of a line counts", "3 0.5\n0.25\n", std::nullopt,
       std::string(kCreating) +
           "   0.000000E+00\r\n   2.500000E-01\r\n   2.474040E-01\r\n   5.000000E-01\r\n"
           "   4.794255E-01\r\n   7.500000E-01\r\n",
       " 2.500000E-01     0.000000E+00\r\n 5.000000E-01     2.474040E-01\r\n 7.500000E-01     4.794255E-01\r\n"},
      {"negative sines fill their fields", "2\n4\n", std::nullopt,
       std::string(kCreating) + "   0.000000E+00\r\n       4.000000\r\n  -7.568025E-01\r\n       8.000000\r\n",
       " 4.000000E+00     0.000000E+00\r\n 8.000000E+00    -7.568025E-01\r\n"},
      {"count 0: an empty file is created", "0\n0.5\n", std::nullopt, kCreating, ""},
      {"negative count: an appended file is unchanged", "-2\n0.5\n", "old\r\n", kAdding, "old\r\n"},
      {"the step on the count's line and no line after it", "3 0.5\n", std::nullopt, kCreating, std::nullopt, 1,
       end_of_file_report("Task1.ini")},
      {"a count that is not a number", "abc\n0.5\n", "old\r\n", kAdding, "old\r\n", 1,
       "\r\nrun-time error F6002: READ(Task1.ini)\r\n- value is not a valid number\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Files files{{"Task1.ini", c.control}};
    // Task1.dat is put in the directory only when the case has earlier contents, and that choice
    // alone decides whether the program announces creating or adding.
    if (c.task_file_before) files["Task1.dat"] = *c.task_file_before;
    const RunResult r = run_in("tabulate-slate", files);
    EXPECT_TRUE(exited_with(r, c.status));
    EXPECT_BYTES_EQ(c.out, r.out);
    EXPECT_BYTES_EQ(c.err, r.err);
    // Comparing optionals tells a missing file from an empty one: "count 0" must leave an empty
    // Task1.dat, while the end-of-file case stops before Task1.dat is opened.
    EXPECT_EQ(task_file_of(r), c.task_file_after);
  }
}

TEST(TabulateSlate, ASecondRunAppendsTheSameRecords) {
  const RunResult first = run_in("tabulate-slate", {{"Task1.ini", "3\n0.5\n"}});
  ASSERT_TRUE(exited_with(first, 0));
  // The second run starts from every file the first left, Task1.ini included, so it finds
  // Task1.dat and appends. The sine table starts from x = 0.0 on every run, so it adds the same
  // three records again.
  const RunResult second = run_in("tabulate-slate", first.files);
  EXPECT_TRUE(exited_with(second, 0));
  EXPECT_BYTES_EQ(std::string(kAdding) + kSineEcho, second.out);
  EXPECT_EQ(task_file_of(second), std::string(kSineRecords) + kSineRecords);
}

// Without its control file a table program announces, writes the arrow
// line around an empty message field, stops, and leaves Task1.dat alone.
TEST(TabulateSlate, MissingControlFileStopsBeforeTouchingTheData) {
  // Both slate deliverables open "Task1.ini" as OLD and use the slate wording with no open
  // message, so a missing control file gives the same bytes for each.
  for (const char* deliverable : {"tabulate-slate", "tabulate-slate2"}) {
    for (const std::optional<std::string>& before : {std::optional<std::string>(), std::optional<std::string>("old\r\n")}) {
      SCOPED_TRACE(std::string(deliverable) + (before ? ", Task1.dat present" : ", no Task1.dat"));
      Files files;
      if (before) files["Task1.dat"] = *before;
      const RunResult r = run_in(deliverable, files);
      // This stop still exits with status 0, and its text goes to standard output, so standard
      // error stays empty.
      EXPECT_TRUE(exited_with(r, 0));
      // The stop text follows the owed line end, and the exit writes it once more.
      EXPECT_BYTES_EQ(std::string(before ? kAdding : kCreating) + "-><-\r\n'Task1.ini'file opening error...\r\n\r\n",
                      r.out);
      EXPECT_BYTES_EQ("", r.err);
      EXPECT_EQ(task_file_of(r), before);
      // The failed OLD open does not create the control file either.
      EXPECT_EQ(r.files.count("Task1.ini"), 0u);
    }
  }
}

// The fields of a point record: columns 1-13 and 18-30, four blanks between.
struct Point {
  double x;
  double y;
};

// Splits the file at each CR LF, checks the ES13.6,4X,ES13.6 layout of every record, and parses
// its two fields. Layout faults are reported as test failures, not thrown.
std::vector<Point> points_of(const std::string& file) {
  std::vector<Point> points;
  std::size_t start = 0;
  // Each pass starts just past the previous CR LF, so text after the last CR LF is never taken as
  // a record.
  for (std::size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2) {
    const std::string record = file.substr(start, end - start);
    EXPECT_EQ(record.size(), 30u) << record;
    // A record of the wrong length is reported and skipped, so the fixed offsets below only ever
    // index 30-character records.
    if (record.size() != 30) continue;
    // Columns 14-17 come from the 4X edit and must be blank.
    EXPECT_EQ(record.substr(13, 4), "    ") << record;
    // In ES13.6 the mantissa has one digit before the point, so the point sits at offset 2 and the
    // E at offset 9. " 1.815846E+00" has a blank at 0, '1' at 1, '.' at 2, "815846" at 3-8, 'E' at
    // 9 and "+00" at 10-12.
    for (std::size_t field : {0u, 17u}) {
      EXPECT_EQ(record[field + 2], '.') << record;
      EXPECT_EQ(record[field + 9], 'E') << record;
    }
    Point p{};
    const auto field = [](const std::string& text, double& value) {
      const std::size_t first = text.find_first_not_of(' ');
      // from_chars accepts neither leading blanks nor a '+' sign, so the blanks are skipped first.
      // A leading '-' is parsed as part of the number.
      const auto [end_of_number, error] = std::from_chars(text.data() + first, text.data() + text.size(), value);
      // The whole rest of the field must be consumed, so trailing text after the number is caught.
      EXPECT_TRUE(error == std::errc() && end_of_number == text.data() + text.size()) << text;
    };
    field(record.substr(0, 13), p.x);
    field(record.substr(17, 13), p.y);
    points.push_back(p);
  }
  // start reaches the end of the text only when the last record ends with CR LF.
  EXPECT_EQ(start, file.size()) << "the last record is not ended by CR LF";
  return points;
}

TEST(TabulateSlate2, RandomPointsLieInTheirRanges) {
  const RunResult created = run_in("tabulate-slate2", {{"Task1.ini", "3\n0.0\n2.0\n-1.0\n1.0\n"}});
  EXPECT_TRUE(exited_with(created, 0));
  EXPECT_BYTES_EQ(kCreating, created.out);  // the points are not echoed
  EXPECT_BYTES_EQ("", created.err);
  ASSERT_TRUE(task_file_of(created));
  std::vector<Point> points = points_of(*task_file_of(created));
  ASSERT_EQ(points.size(), 3u);

  // Five earlier records that the appending run must keep byte for byte, ahead of its own three.
  const std::string five_lines =
      " 1.000000E+02     1.000000E+02\r\n 2.000000E+02     2.000000E+02\r\n 3.000000E+02     3.000000E+02\r\n"
      " 4.000000E+02     4.000000E+02\r\n 5.000000E+02     5.000000E+02\r\n";
  const RunResult appended =
      run_in("tabulate-slate2", {{"Task1.ini", "3\n10\n20\n-0.5\n0.5\n"}, {"Task1.dat", five_lines}});
  EXPECT_TRUE(exited_with(appended, 0));
  EXPECT_BYTES_EQ(kAdding, appended.out);
  ASSERT_TRUE(task_file_of(appended));
  const std::string after = task_file_of(appended).value_or("");
  EXPECT_EQ(after.substr(0, five_lines.size()), five_lines);
  // Only the appended part is parsed, so the old values 100 to 500 never reach the range checks.
  const std::vector<Point> added = points_of(after.substr(five_lines.size()));
  ASSERT_EQ(added.size(), 3u);

  for (const Point& p : points) {
    // The bounds are checked inclusively, with the control values 0.0, 2.0, -1.0 and 1.0 from the
    // first run.
    EXPECT_TRUE(p.x >= 0.0 && p.x <= 2.0) << p.x;
    EXPECT_TRUE(p.y >= -1.0 && p.y <= 1.0) << p.y;
  }
  for (const Point& p : added) {
    EXPECT_TRUE(p.x >= 10.0 && p.x <= 20.0) << p.x;
    EXPECT_TRUE(p.y >= -0.5 && p.y <= 0.5) << p.y;
  }
}

// When min equals max, x = (max - min) * r + min gives min for any draw; 0.5 and -1.0 give the
// exact record twice. Counts 0 and -1 make the loop from 1 to point_count run no times, leaving a
// new file empty or an old one as it was.
TEST(TabulateSlate2, EmptyRangesGiveTheirBoundsAndCountsBelowOneAddNothing) {
  struct Case {
    const char* control;
    std::optional<std::string> before;
    const char* after;
  } cases[] = {
      {"2\n0.5\n0.5\n-1.0\n-1.0\n", std::nullopt, " 5.000000E-01    -1.000000E+00\r\n 5.000000E-01    -1.000000E+00\r\n"},
      {"0\n0\n1\n0\n1\n", std::nullopt, ""},
      {"-1\n0\n1\n0\n1\n", "old\r\n", "old\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    Files files{{"Task1.ini", c.control}};
    if (c.before) files["Task1.dat"] = *c.before;
    const RunResult r = run_in("tabulate-slate2", files);
    EXPECT_TRUE(exited_with(r, 0));
    EXPECT_BYTES_EQ(c.before ? kAdding : kCreating, r.out);
    // after is always wrapped, so the created but empty file must exist and hold "".
    EXPECT_EQ(task_file_of(r), std::optional<std::string>(c.after));
  }
}

// The generator is reseeded from the clock each run: two runs draw
// different points.
TEST(TabulateSlate2, EachRunDrawsNewPoints) {
  // Four points in the ranges 0 to 1, run twice back to back with the same control file.
  const Files control{{"Task1.ini", "4\n0\n1\n0\n1\n"}};
  const RunResult first = run_in("tabulate-slate2", control);
  const RunResult second = run_in("tabulate-slate2", control);
  ASSERT_TRUE(task_file_of(first) && task_file_of(second));
  EXPECT_NE(*task_file_of(first), *task_file_of(second));
}

}  // namespace
