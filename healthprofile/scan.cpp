/*
 * Parses integers, reals and words from the input buffer one byte at a time. Each step peeks first
 * and moves on only past a byte it accepts, so a refill may fall in the middle of an answer. The
 * byte that ends an answer stays for the next read.
 */
#include "scan.h"

#include <algorithm>

#include "decimal.h"

namespace {

void skipSpace(Input& in)
{
  while (isSpace(peekByte(in)))
    ++in.next;
}

// Takes an optional sign; true for a minus.
bool takeSign(Input& in)
{
  const int c = peekByte(in);
  if (c != '+' && c != '-')
    return false;
  ++in.next;
  return c == '-';
}

// Takes a run of digits; gives its value, or most when it is worth more.
// most * 10 + 9 must fit.
std::int64_t takeNatural(Input& in, std::int64_t most)
{
  std::int64_t value = 0;
  for (int c = peekByte(in); isDigit(c); c = peekByte(in)) {
    // Clamping at each digit keeps the product in range however long the run is.
    value = std::min(value * 10 + (c - '0'), most);
    ++in.next;
  }
  return value;
}

} // namespace

bool readInt(Input& in, std::int32_t& value)
{
  skipSpace(in);
  const bool negative = takeSign(in);
  if (!isDigit(peekByte(in)))
    return false;
  const std::int64_t magnitude = takeNatural(in, std::int64_t{1} << 31);
  // Only a negative can use the full 2^31: "-2147483648" is exact, "2147483648" becomes
  // 2147483647.
  value = static_cast<std::int32_t>(
      std::min<std::int64_t>(negative ? -magnitude : magnitude, INT32_MAX));
  return true;
}

bool readDouble(Input& in, double& value)
{
  skipSpace(in);
  const bool negative = takeSign(in);
  Decimal number{};
  bool sawDigit = false;
  bool inFraction = false;
  int c = peekByte(in);
  for (;; c = peekByte(in)) {
    if (isDigit(c)) {
      addDigit(number, static_cast<char>(c), inFraction);
      sawDigit = true;
    } else if (c == '.' && !inFraction) {
      inFraction = true;
    } else {
      break;
    }
    ++in.next;
  }
  // "5." and ".5" pass; a lone "." fails.
  if (!sawDigit)
    return false;
  std::int64_t power = 0;
  if (c == 'e' || c == 'E') {
    ++in.next;
    const bool negativePower = takeSign(in);
    // An exponent mark needs digits: "1e+" fails as a whole, despite its valid 1.
    if (!isDigit(peekByte(in)))
      return false;
    power = takeNatural(in, kExponentLimit);
    power = negativePower ? -power : power;
  }
  const double magnitude = toDouble(number, power);
  value = negative ? -magnitude : magnitude;
  return true;
}

bool readWord(Input& in, char* field, std::size_t size)
{
  skipSpace(in);
  int c = peekByte(in);
  if (c < 0)
    return false;
  std::size_t length = 0;
  for (; c >= 0 && !isSpace(c); c = peekByte(in)) {
    // An overlong word is still taken to its end, lest the next read start inside it.
    if (length < size - 1)
      field[length++] = static_cast<char>(c);
    ++in.next;
  }
  field[length] = '\0';
  return true;
}
