#include "decimal.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#ifdef _WIN32
#include <charconv>
#include <cmath>
#endif

void addDigit(Decimal& number, char digit, bool inFraction)
{
  if (number.kept == 0 && digit == '0') {
    if (inFraction)
      number.exponent = std::max(number.exponent - 1, -kExponentLimit);
    return;
  }
  if (number.kept < kKeptDigits)
    number.digits[number.kept++] = digit;
  else if (digit != '0')
    number.droppedNonzero = true;
  if (!inFraction)
    number.exponent = std::min(number.exponent + 1, kExponentLimit);
}

double toDouble(const Decimal& number, std::int64_t power)
{
  // Past this the value is zero or infinite whatever its digits.
  constexpr std::int64_t kDecisive = 100000;
  const std::int64_t exponent =
      std::max(std::min(number.exponent + power, kDecisive), -kDecisive);

  // "0.", the kept digits, a 1 that stands for the dropped ones, then "e",
  // the sign and six digits of the exponent.
  char text[2 + kKeptDigits + 1 + 8 + 1] = "0.";
  std::memcpy(text + 2, number.digits, static_cast<std::size_t>(number.kept));
  std::size_t length = 2 + static_cast<std::size_t>(number.kept);
  if (number.droppedNonzero)
    text[length++] = '1';
  text[length++] = 'e';
  text[length++] = exponent < 0 ? '-' : '+';
  const std::int64_t magnitude = exponent < 0 ? -exponent : exponent;
  for (std::int64_t place = kDecisive; place > 0; place /= 10)
    text[length++] = static_cast<char>('0' + magnitude / place % 10);
#ifdef _WIN32
  // MinGW's strtod misrounds some of these (ties between subnormals, long
  // numbers just below the midpoint of DBL_MAX and 2^1024), and the C++
  // library's from_chars does not. Out of range, it leaves the value as it
  // was; the first digit is nonzero, so the exponent tells overflow from
  // underflow.
  double value = 0.0;
  if (std::from_chars(text, text + length, value).ec ==
      std::errc::result_out_of_range)
    return exponent > 0 ? HUGE_VAL : 0.0;
  return value;
#else
  return std::strtod(text, nullptr);
#endif
}
