/* The C program a user would write instead of linefit's listing of
   Task1.dat: the first value of each line, as the slate console shows a
   single (a record's line end before it, its leading blank taken as
   carriage control): fixed from 1 to 10 with six decimals, otherwise the
   exponent form. Values from 0 to 10 only; beyond, the layouts part. */
#include <stdio.h>
#include <stdlib.h>

int main(void) {
  FILE* data = fopen("Task1.dat", "r");
  char line[256];
  int first = 1;
  if (!data) return 1;
  while (fgets(line, sizeof line, data)) {
    const float x = strtof(line, NULL);
    const double v = x;
    if (!first) fputs("\r\n", stdout);
    first = 0;
    if (v >= 1.0 || v <= -1.0) {
      printf("%15.6f", v);
    } else {
      printf("%15.6E", v);
    }
  }
  fputs("\r\n", stdout);
  return 0;
}
