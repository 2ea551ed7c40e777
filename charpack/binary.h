// Binary rendering of 32-bit words and the packing of four characters.
#ifndef CHARPACK_BINARY_H
#define CHARPACK_BINARY_H

#include <cstdint>

#include "stream.h"

// A character widened with its sign and taken as unsigned: codes 0x80 and
// up become 0xFFFFFF80 to 0xFFFFFFFF.
constexpr std::uint32_t widenChar(signed char c)
{
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(c));
}

// Writes the binary digits of value, most significant set bit first, one
// digit at a time; nothing at all for 0.
void printBinary(Output& out, std::uint32_t value);

// Each character widened with its sign and folded in by exclusive OR after
// shifting the word left by a byte, first character first.
std::uint32_t packChars(signed char first, signed char second,
                        signed char third, signed char fourth);

#endif
