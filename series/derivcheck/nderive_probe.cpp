// A test program around D: `nderive_probe <function> <x> [<limit>]` shows
// every evaluation of the function as a line " f(" and its argument, then
// D's result, so a test sees how far D went before it returned or stopped.
// <function> is "exp" for x^2 - e^x or "line" for 2x.
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "recio/recio.hpp"
#include "nderive.hpp"

using namespace recio;

namespace {

NDERIVE::Function function = nullptr;
double point = 0.0;
std::optional<single> limit;

void show_call(double x) { write_list(star, "f(", x); }

double exp_function(double x) {
  show_call(x);
  return x * x - std::exp(x);
}

double line_function(double x) {
  show_call(x);
  return x * 2.0;
}

void probe() {
  const double result = NDERIVE::D(function, point, {.limit = limit});
  write_list(star, "D = ", result);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  function = std::string_view(argv[1]) == "line" ? line_function : exp_function;
  point = std::strtod(argv[2], nullptr);
  if (argc > 3) limit = std::strtof(argv[3], nullptr);
  return run_program(argc, argv, probe);
}
