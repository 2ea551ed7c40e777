#include "decimal.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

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
  return std::strtod(text, nullptr);
}
