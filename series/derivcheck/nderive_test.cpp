#include "nderive.hpp"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "testing/expect_bytes.hpp"
#include "testing/program_run.hpp"

namespace {

using recio_testing::exited_with;
using recio_testing::RunResult;

// The arguments of every call of the functions below, in order.
std::vector<double> calls;

double recorded_exp(double x) {
  calls.push_back(x);
  return x * x - std::exp(x);
}

double recorded_square(double x) {
  calls.push_back(x);
  return x * x;
}

double recorded_fourth_power(double x) {
  calls.push_back(x);
  return x * x * x * x;
}

std::string sixteen_digits(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.16g", value);
  return text;
}

// The steps D uses from x = 1: 0.1, then each one a tenth of the one before.
std::vector<double> steps(int count) {
  std::vector<double> h{0.1};
  while (static_cast<int>(h.size()) < count) h.push_back(h.back() * 0.1);
  return h;
}

TEST(NderiveD, ForwardDifferencesByDefault) {
  calls.clear();
  const double estimate = NDERIVE::D(recorded_exp, 1.0);
  EXPECT_EQ(sixteen_digits(estimate), "-0.7182818784201569");
  // Two estimates and seven refinement passes, each f(x+h) then f(x).
  std::vector<double> expected;
  for (double h : steps(9)) {
    expected.push_back(h + 1.0);
    expected.push_back(1.0);
  }
  EXPECT_EQ(calls, expected);
}

TEST(NderiveD, CentredScheme) {
  calls.clear();
  const double estimate = NDERIVE::D(recorded_exp, 1.0, {.scheme = NDERIVE::DER3PTCENTER});
  EXPECT_EQ(sixteen_digits(estimate), "-0.7182818282380763");
  // Two estimates and four refinement passes, each f(x-h) then f(x+h).
  std::vector<double> expected;
  for (double h : steps(6)) {
    expected.push_back(1.0 - h);
    expected.push_back(1.0 + h);
  }
  EXPECT_EQ(calls, expected);
}

TEST(NderiveD, ToleranceEndsTheRefinementEarly) {
  // The first change is far below 1: the first pass ends the loop.
  calls.clear();
  const double estimate = NDERIVE::D(recorded_exp, 1.0, {.tol = 1.0});
  EXPECT_EQ(calls.size(), 6u);
  EXPECT_NEAR(estimate, 2.0 - std::exp(1.0), 1e-3);
}

TEST(NderiveD, LimitThatLeavesRoomReturnsTheEstimate) {
  // Seven passes are needed; a limit of 6 lets pass 7 end the loop.
  calls.clear();
  const double estimate = NDERIVE::D(recorded_exp, 1.0, {.limit = 6.0f});
  EXPECT_EQ(calls.size(), 18u);
  EXPECT_EQ(sixteen_digits(estimate), "-0.7182818784201569");
}

// Each scheme at x = 1 with h = 1/4, on a polynomial it differentiates
// exactly: the calls come in the scheme's order, at x + k*h for the listed
// k, and the estimate is exact (every value here is a binary fraction).
TEST(NderiveSchemes, CallTheFunctionInTheirOrderAndAreExactOnTheirPolynomials) {
  struct Case {
    const char* name;
    NDERIVE::Scheme scheme;
    NDERIVE::Function f;
    double derivative;  // of f at 1
    std::vector<int> offsets;
  };
  const std::vector<Case> cases = {
      {"DER3PTCENTER", NDERIVE::DER3PTCENTER, recorded_square, 2.0, {-1, 1}},
      {"DER3PTBACKWARD", NDERIVE::DER3PTBACKWARD, recorded_square, 2.0, {0, -2, -1}},
      {"DER3PTFORWARD", NDERIVE::DER3PTFORWARD, recorded_square, 2.0, {0, 1, 2}},
      {"DER5PTBACKWARD", NDERIVE::DER5PTBACKWARD, recorded_fourth_power, 4.0, {0, -4, -3, -2, -1}},
      {"DER5PTFORWARD", NDERIVE::DER5PTFORWARD, recorded_fourth_power, 4.0, {0, 1, 2, 3, 4}},
      {"DER5PTCENTR", NDERIVE::DER5PTCENTR, recorded_fourth_power, 4.0, {-2, -1, 1, 2}},
  };
  const double h = 0.25;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    EXPECT_EQ(c.scheme(1.0, h, c.f), c.derivative);
    std::vector<double> expected;
    for (int k : c.offsets) expected.push_back(1.0 + k * h);
    EXPECT_EQ(calls, expected);
  }
}

// D ends the run through the layer's stop, so these cases run the test
// program around D and count the evaluations it shows.
RunResult run_probe(std::vector<std::string> args) {
  recio_testing::RunRequest request;
  request.program = NDERIVE_PROBE;
  request.args = std::move(args);
  return recio_testing::run(request);
}

std::size_t evaluations(const std::string& out) {
  std::size_t count = 0;
  for (std::size_t at = out.find(" f("); at != std::string::npos; at = out.find(" f(", at + 1)) ++count;
  return count;
}

bool returned(const std::string& out) { return out.find(" D = ") != std::string::npos; }

constexpr const char* kTooManySteps = "ERROR!!! Too Many Steps in D calculation\r\n";

TEST(NderiveStepLimit, StopsTheRunWhenThePassesExceedTheLimit) {
  struct Case {
    std::string what;
    std::vector<std::string> args;  // function, point, limit
    std::size_t evaluations;
    bool returns;
    std::string err;
  };
  const std::vector<Case> cases = {
      // Step 0: every estimate is NaN, no pass settles, pass 102 stops.
      {"point 0, default limit", {"exp", "0"}, 2 * (2 + 102), false, kTooManySteps},
      {"limit 0, settling on pass 1", {"line", "1", "0"}, 2 * (2 + 1), true, ""},
      {"limit 0, unsettled after pass 1", {"exp", "1", "0"}, 2 * (2 + 2), false, kTooManySteps},
      // 5.9 is truncated to 5, so pass 7, which would settle, stops instead.
      {"limit 5.9", {"exp", "1", "5.9"}, 2 * (2 + 7), false, kTooManySteps},
      {"negative limit", {"line", "1", "-1"}, 2 * (2 + 1), false, kTooManySteps},
      {"limit beyond the integer range", {"line", "1", "3e9"}, 0, false,
       "ERROR!!! Step limit of D is not an integer number\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RunResult result = run_probe(c.args);
    EXPECT_TRUE(exited_with(result, 0));
    EXPECT_EQ(evaluations(result.out), c.evaluations);
    EXPECT_EQ(returned(result.out), c.returns);
    EXPECT_BYTES_EQ(c.err, result.err);
  }
}

}  // namespace
