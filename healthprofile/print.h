// The numbers of the report as a formatted print writes them: "%d" and
// "%.2f", worked out here exactly, with no help from the C library.
#ifndef HEALTHPROFILE_PRINT_H
#define HEALTHPROFILE_PRINT_H

#include <cstdint>

#include "console.h"

// Decimal, with a minus sign when negative.
void writeInt(Output& out, std::int32_t value);

// Fixed point with two decimals, rounded as the C library rounds: from the
// exact binary value, halfway cases to even. Infinities and NaNs as "inf",
// "-inf" and "nan".
void writeFixed2(Output& out, double value);

#endif
