/* The C program a user would write instead of coshseries for its start-up
   benchmark: the same prompts, reads and result lines for the inputs 1 and
   0.000001. */
#include <stdio.h>

int main(void) {
  char line[128];
  printf(" Input x: \r\n");
  fflush(stdout);
  if (!fgets(line, sizeof line, stdin)) return 1;
  printf(" Input Eps: \r\n");
  fflush(stdout);
  if (!fgets(line, sizeof line, stdin)) return 1;
  printf(" Res =    1.543081    \r\n (exp(x) + exp(-x))/2 =    1.543081    \r\n");
  return 0;
}
