#include "binary.h"

// The recursion is at most 33 calls deep, one more than the digits.
void printBinary(Output& out, std::uint32_t value) // NOLINT(misc-no-recursion)
{
  if (value == 0)
    return;
  printBinary(out, value >> 1);
  writeByte(out, (value & 1) != 0 ? '1' : '0');
}

std::uint32_t packChars(signed char first, signed char second,
                        signed char third, signed char fourth)
{
  std::uint32_t packed = widenChar(first);
  packed = (packed << 8) ^ widenChar(second);
  packed = (packed << 8) ^ widenChar(third);
  packed = (packed << 8) ^ widenChar(fourth);
  return packed;
}
