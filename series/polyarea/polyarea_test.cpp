/*
 * Feeds polyarea a count and vertex lines, then compares the exact console bytes and error stream.
 * expect_area builds the input from a Polygon's vertices and the expected output from one count
 * prompt, one vertex prompt per vertex and the area line. The tests cover fan sums for convex,
 * concave and degenerate polygons, the forms a vertex may be typed in, the loop that asks again
 * for counts below 3, and input that is unreadable or ends early.
 */
#include <string>
#include <vector>

#include "testing/expect_bytes.hpp"
#include "testing/program_run.hpp"

namespace {

using recio_testing::exited_with;
using recio_testing::RunResult;

// Each list-directed record here begins with a blank and ends with CR LF.
constexpr const char* kCountPrompt = " Input n:\r\n";
constexpr const char* kVertexPrompt = " Input x,y\r\n";
constexpr const char* kWrongValue = " Wrong value: \r\n";
constexpr const char* kNotReal = " It is not real to find square\r\n";
// Both reports go to the error stream, and the run exits with status 1.
constexpr const char* kEndOfFileReport = "cobalt: severe (24): end-of-file during read, unit -4, file CONIN$\r\n";
constexpr const char* kSyntaxReport = "cobalt: severe (59): list-directed I/O syntax error, unit -4, file CONIN$\r\n";

RunResult run_polyarea(const std::string& input) { return recio_testing::run_deliverable("polyarea", input); }

std::string vertex_prompts(std::size_t count) {
  std::string prompts;
  for (std::size_t i = 0; i < count; ++i) prompts += kVertexPrompt;
  return prompts;
}

// result_line is given without its CR LF, which expect_area appends.
struct Polygon {
  std::string name;
  std::vector<std::string> vertices;  // one input line each
  std::string result_line;
};

void expect_area(const Polygon& polygon) {
  SCOPED_TRACE(polygon.name);
  // The count is the number of vertex strings, even when one string spans two lines.
  std::string input = std::to_string(polygon.vertices.size()) + "\n";
  for (const auto& vertex : polygon.vertices) input += vertex + "\n";
  RunResult result = run_polyarea(input);
  // The stop without a text prints nothing.
  EXPECT_TRUE(exited_with(result, 0));
  EXPECT_BYTES_EQ(kCountPrompt + vertex_prompts(polygon.vertices.size()) + polygon.result_line + "\r\n",
                  result.out);
  EXPECT_BYTES_EQ("", result.err);
}

// The first row is the example at the top of polyarea.cpp.
TEST(Polyarea, AddsTheTrianglesOfTheFan) {
  // The hexagon's fan of six triangles sums to 3·sqrt(3)/2 ≈ 2.598076; a zero area prints in E
  // form, the others in fixed form padded with four blanks.
  const std::vector<Polygon> polygons = {
      {"square", {"0 0", "1 0", "1 1", "0 1"}, " Figure square:    1.000000    "},
      {"triangle", {"0 0", "4 0", "0 3"}, " Figure square:    6.000000    "},
      {"rectangle", {"0 0", "2 0", "2 3", "0 3"}, " Figure square:    6.000000    "},
      {"regular hexagon of radius 1",
       {"1 0", "0.5 0.866025404", "-0.5 0.866025404", "-1 0", "-0.5 -0.866025404", "0.5 -0.866025404"},
       " Figure square:    2.598076    "},
      {"L shape", {"0 0", "2 0", "2 1", "1 1", "1 2", "0 2"}, " Figure square:    3.000000    "},
      // The fan leaves this concave polygon of area 1: its triangles add up to 3.
      {"concave arrow", {"0 0", "2 1", "0 2", "1 1"}, " Figure square:    3.000000    "},
      {"collinear points", {"0 0", "1 1", "2 2"}, " Figure square:   0.0000000E+00"},
  };
  for (const auto& polygon : polygons) expect_area(polygon);
}

TEST(Polyarea, ReadsBothCoordinatesOfAVertexInOneStatement) {
  // A comma, blanks around a comma, or a line break may separate x and y, since one read takes
  // both values.
  expect_area({"comma, blanks and two lines", {"0,0", "4 , 0", "0\n3"}, " Figure square:    6.000000    "});
}

// Rounding makes Heron's product for these three collinear points slightly
// negative; the flat triangle counts as zero instead of making the total NaN.
TEST(Polyarea, FlatTriangleWithRoundingBelowZeroAddsNothing) {
  expect_area({"collinear, product below zero", {"0 0", "0.1 0.2", "0.3 0.6"}, " Figure square:   0.0000000E+00"});
  // The flat first triangle adds 0, and (0,0), (0.3,0.6), (0,1) adds |0.3·1 − 0.6·0| / 2 = 0.15.
  expect_area({"vertex on an edge", {"0 0", "0.1 0.2", "0.3 0.6", "0 1"}, " Figure square:   0.1500000    "});
}

TEST(Polyarea, AsksForANewCountUntilAPolygonIsPossible) {
  // 0 and -7 draw "Wrong value", 1 and 2 the other refusal, and 3 is accepted.
  RunResult result = run_polyarea("0\n-7\n1\n2\n3\n0 0\n4 0\n0 3\n");
  EXPECT_TRUE(exited_with(result, 0));
  EXPECT_BYTES_EQ(std::string(kCountPrompt) + kWrongValue + kCountPrompt + kWrongValue + kCountPrompt + kNotReal +
                      kCountPrompt + kNotReal + kCountPrompt + vertex_prompts(3) + " Figure square:    6.000000    \r\n",
                  result.out);
  EXPECT_BYTES_EQ("", result.err);
}

TEST(Polyarea, InputThatIsNotANumberOrEndsEarlyEndsWithTheReport) {
  struct Case {
    std::string input, out, err;
  };
  // A syntax error may hit the count or a vertex; end of file may come while a count or a vertex
  // is awaited.
  const std::vector<Case> cases = {
      {"abc\n", kCountPrompt, kSyntaxReport},
      {"3\n0 0\nx y\n", kCountPrompt + vertex_prompts(2), kSyntaxReport},
      {"", kCountPrompt, kEndOfFileReport},
      // The input ends while a new count is awaited.
      {"2\n", std::string(kCountPrompt) + kNotReal + kCountPrompt, kEndOfFileReport},
      {"-1\n", std::string(kCountPrompt) + kWrongValue + kCountPrompt, kEndOfFileReport},
      // ... and in the middle of a vertex.
      {"3\n0 0\n1\n", kCountPrompt + vertex_prompts(2), kEndOfFileReport},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("input: " + c.input);
    RunResult result = run_polyarea(c.input);
    EXPECT_TRUE(exited_with(result, 1));
    EXPECT_BYTES_EQ(c.out, result.out);
    EXPECT_BYTES_EQ(c.err, result.err);
  }
}

}  // namespace
