// Decimal digits and a power of ten, converted to the nearest double. Short
// numbers are converted exactly here; the rest go to the C library's
// strtod, cut to the digits that can decide their rounding.
#ifndef HEALTHPROFILE_DECIMAL_H
#define HEALTHPROFILE_DECIMAL_H

#include <cstdint>

// Enough significant digits to round any decimal to a double correctly: a
// point halfway between two doubles has at most 767 of them.
inline constexpr int kKeptDigits = 800;

// Decimal exponents are held within this bound, far past the exponent of
// any double and far inside the range of the sums made of them.
inline constexpr std::int64_t kExponentLimit = std::int64_t{1} << 60;

// A number as 0.digits times ten to the power exponent.
struct Decimal {
  char digits[kKeptDigits]; // '0' to '9'; the first kept digit is nonzero
  int kept;
  bool droppedNonzero; // a nonzero digit came after the kept ones
  std::int64_t exponent;
};

// The double nearest to number, halfway cases to even.
double toDouble(const Decimal& number);

#endif
