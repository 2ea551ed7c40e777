// The numbers of the report as a formatted print writes them, "%d" and
// "%.2f": the C library's text, but for the sign of a NaN.
#ifndef HEALTHPROFILE_PRINT_H
#define HEALTHPROFILE_PRINT_H

#include <cstdint>

#include "stream.h"

// Decimal, with a minus sign when negative.
void writeInt(Output& out, std::int32_t value);

// Fixed point with two decimals, rounded from the exact binary value,
// halfway cases to even; infinities as "inf" and "-inf". Every NaN is
// "nan", where the C library writes "-nan" for a NaN with its sign bit set,
// such as the one 0/0 gives on x86-64.
void writeFixed2(Output& out, double value);

#endif
