#include "decimal.h"

#include <algorithm>
#include <cfloat>
#include <cstdlib>

// The short path below rounds correctly in one operation on doubles; in
// a wider format it would round twice.
static_assert(FLT_EVAL_METHOD == 0,
              "the short path of decimal conversion needs double arithmetic "
              "without excess precision: on 32-bit x86 build with -msse2 "
              "-mfpmath=sse");

namespace {

// The hard cases go to the C library's correctly rounding conversion.
double convertByLibrary(const Decimal& number)
{
  // "0." digits, a sticky "1" for the dropped ones, "e", sign, exponent.
  char text[2 + kKeptDigits + 1 + 2 + 20 + 1];
  char* p = text;
  *p++ = '0';
  *p++ = '.';
  for (int i = 0; i < number.kept; ++i)
    *p++ = number.digits[i];
  if (number.droppedNonzero)
    *p++ = '1';
  *p++ = 'e';
  // Past this the result is zero or infinite whatever the digits.
  constexpr std::int64_t kDecisive = 100000;
  const std::int64_t exponent =
      std::max(std::min(number.exponent, kDecisive), -kDecisive);
  if (exponent < 0)
    *p++ = '-';
  auto magnitude =
      static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent);
  // kDecisive is a power of ten: its digits are the most there can be.
  for (std::uint64_t power = kDecisive; power != 0; power /= 10) {
    if (magnitude >= power || power == 1)
      *p++ = static_cast<char>('0' + magnitude / power % 10);
  }
  *p = '\0';
  return std::strtod(text, nullptr);
}

} // namespace

double toDouble(const Decimal& number)
{
  int significant = number.kept;
  if (!number.droppedNonzero) {
    while (significant > 0 && number.digits[significant - 1] == '0')
      --significant;
  }
  if (significant == 0 && !number.droppedNonzero)
    return 0.0;
  // Up to 15 digits and a power of ten up to 1e22 are exact doubles, so one
  // multiplication or division rounds their value correctly.
  constexpr double kPowersOfTen[] = {
      1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr std::int64_t kLargestExactPower = 22;
  if (!number.droppedNonzero && significant <= 15) {
    std::uint64_t digits = 0;
    for (int i = 0; i < significant; ++i)
      digits = digits * 10 + static_cast<std::uint64_t>(number.digits[i] - '0');
    const std::int64_t scale = number.exponent - significant;
    const auto exact = static_cast<double>(digits);
    if (scale >= 0 && scale <= kLargestExactPower)
      return exact * kPowersOfTen[scale];
    if (scale < 0 && scale >= -kLargestExactPower)
      return exact / kPowersOfTen[-scale];
  }
  return convertByLibrary(number);
}
