// polyarea: the area of a polygon from its vertices, as the sum of the
// triangles that the first vertex forms with each pair of consecutive later
// vertices, each triangle's area taken from its sides by Heron's formula.
//
// The sum is formed in double precision and rounded to single when stored.
// A count below 3 is refused with a message and a new count is asked for.
//
//   Input n:       <- 4
//   Input x,y      <- 0 0
//   Input x,y      <- 1 0
//   Input x,y      <- 1 1
//   Input x,y      <- 0 1
//   Figure square:    1.000000
#include <cmath>

#include "recio/recio.hpp"

using namespace recio;

namespace {

// The area of the triangle (x1,y1) (x2,y2) (x3,y3) from its side lengths.
double TRSQUARE(double x1, double y1, double x2, double y2, double x3, double y3) {
  const double side_a = std::sqrt((y2 - y3) * (y2 - y3) + (x2 - x3) * (x2 - x3));
  const double side_b = std::sqrt((y1 - y3) * (y1 - y3) + (x1 - x3) * (x1 - x3));
  const double side_c = std::sqrt((y2 - y1) * (y2 - y1) + (x2 - x1) * (x2 - x1));
  const double half_p = ((side_b + side_a) + side_c) * 0.5;
  const double product = (((half_p - side_a) * half_p) * (half_p - side_b)) * (half_p - side_c);
  // For (nearly) collinear points rounding can leave the product a little
  // below zero; such a triangle has no area, not an undefined one.
  if (product < 0.0) return 0.0;
  return std::sqrt(product);
}

// Real expressions carry 53-bit intermediates; a value is rounded to single
// when it is stored.
using single = recio::evaluated_in_double::single;

// Main program TASK3; its variables live for the whole run.
integer n, i;
single x, y, x1, y1, x2, y2, x3, y3, area;

void TASK3() {
  write_list(star, "Input n:");
  read_list(star, n);
  // A polygon needs three vertices: ask again until the count allows one.
  while (n < 3) {
    if (n <= 0) {
      write_list(star, "Wrong value: ");
    } else {
      write_list(star, "It is not real to find square");
    }
    write_list(star, "Input n:");
    read_list(star, n);
  }

  area = 0.0f;
  for (i = 1; i <= n; i = i + 1) {
    write_list(star, "Input x,y");
    read_list(star, x, y);
    if (i == 1) {
      x1 = x;
      y1 = y;
    } else if (i == 2) {
      x2 = x;
      y2 = y;
    } else {
      x3 = x;
      y3 = y;
      area = TRSQUARE(x1, y1, x2, y2, x3, y3) + area;
      x2 = x3;
      y2 = y3;
    }
  }

  write_list(star, "Figure square: ", area);
  stop_program();
}

}  // namespace

int main(int argc, char** argv) { return run_program(argc, argv, TASK3); }
