/* The C program a user would write instead of tabulate-slate2: read the
   control file Task1.ini (count, x range, y range), announce the new file,
   and write that many random points to Task1.dat as two ES13.6 fields. */
#include <stdint.h>
#include <stdio.h>

static uint64_t state = 0x2545F4914F6CDD1DULL;

/* SplitMix64 scaled to [0, 1) in single precision. */
static float uniform(void) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  return (float)(z >> 40) * 0x1p-24f;
}

int main(void) {
  FILE* control = fopen("Task1.ini", "r");
  long count;
  float x_min, x_max, y_min, y_max;
  if (!control || fscanf(control, "%ld %f %f %f %f", &count, &x_min, &x_max, &y_min, &y_max) != 5) return 1;
  fclose(control);
  printf("The file creation...");
  FILE* data = fopen("Task1.dat", "wx");
  if (!data) return 1;
  for (long i = 0; i < count; ++i) {
    const float x = (float)((double)(x_max - x_min) * uniform() + x_min);
    const float y = (float)((double)(y_max - y_min) * uniform() + y_min);
    fprintf(data, "%13.6E    %13.6E\r\n", (double)x, (double)y);
  }
  if (fclose(data) != 0) return 1;
  printf("\r\n");
  return 0;
}
