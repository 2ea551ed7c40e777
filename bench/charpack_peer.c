/* The character packing dialogue as plain C writes it, with scanf, printf
 * and putchar: what bench/run weighs charpack against. */
#include <stdint.h>
#include <stdio.h>

static void printBinary(uint32_t value)
{
  if (value == 0)
    return;
  printBinary(value >> 1);
  putchar((value & 1) != 0 ? '1' : '0');
}

/* The character widened with its sign, as a 32-bit word. */
static uint32_t widen(signed char c) { return (uint32_t)(int32_t)c; }

static uint32_t packChars(signed char a, signed char b, signed char c,
                          signed char d)
{
  uint32_t packed = widen(a);
  packed = (packed << 8) ^ widen(b);
  packed = (packed << 8) ^ widen(c);
  packed = (packed << 8) ^ widen(d);
  return packed;
}

static void showChar(signed char c)
{
  printf("'%c' in binary: ", c);
  printBinary(widen(c));
  putchar('\n');
}

int main(void)
{
  signed char a = 0;
  signed char b = 0;
  signed char c = 0;
  signed char d = 0;

  printf("Enter 4 characters: ");
  fflush(stdout);
  scanf("%c%c%c%c", &a, &b, &c, &d);
  showChar(a);
  showChar(b);
  showChar(c);
  showChar(d);
  printf("Packing...\n");
  printBinary(packChars(a, b, c, d));
  putchar('\n');
  return 0;
}
