// A decimal number as its digits and a power of ten, converted to the
// nearest double by the C library.
#ifndef HEALTHPROFILE_DECIMAL_H
#define HEALTHPROFILE_DECIMAL_H

#include <cstdint>

// Enough significant digits to round any decimal to a double correctly: a
// point halfway between two doubles has at most 768 of them, as
// (2^54 - 1) * 2^-1075 has.
inline constexpr int kKeptDigits = 800;

// Decimal exponents are held within this bound, far past the exponent of
// any double; ten times it, and the sum of two, still fit.
inline constexpr std::int64_t kExponentLimit = 100'000'000'000'000'000;

// A number as 0.digits times ten to the power exponent. Starts as zero.
struct Decimal {
  char digits[kKeptDigits]; // the first kept digit is nonzero
  int kept;
  bool droppedNonzero;   // a nonzero digit came after the kept ones
  std::int64_t exponent; // within -kExponentLimit to kExponentLimit
};

// Takes the next digit typed ('0' to '9'), of the whole part or of the
// fraction. Zeros ahead of the first nonzero digit only move the point;
// digits past the kept ones count only in the exponent and the mark.
void addDigit(Decimal& number, char digit, bool inFraction);

// The double nearest to number times ten to the power `power`, halfway
// cases to even; |power| is at most kExponentLimit.
double toDouble(const Decimal& number, std::int64_t power);

#endif
