#include "scan.h"

#include <algorithm>
#include <cstring>

#include "byteclass.h"
#include "decimal.h"

namespace {

// Takes the bytes of a class; gives how many there were.
std::uint64_t takeRun(Input& in, ByteClass of)
{
  // Most runs in a dialogue are empty: a number without leading zeros.
  if (in.next != in.end && !isOfClass(of, *in.next))
    return 0;
  std::uint64_t taken = 0;
  for (;;) {
    const unsigned char* stop = endOfRun(of, in.next, in.end);
    taken += static_cast<std::uint64_t>(stop - in.next);
    in.next = stop;
    if (stop != in.end || !refill(in))
      return taken;
  }
}

// Takes the bytes of a class where how many they were does not matter.
void skipRun(Input& in, ByteClass of) { (void)takeRun(in, of); }

// Takes an optional sign; true for a minus.
bool takeSign(Input& in)
{
  const int c = peekByte(in);
  if (c != '+' && c != '-')
    return false;
  ++in.next;
  return c == '-';
}

// Takes a run of digits and gives its value, or some value above ceiling
// when the run is worth more. ceiling * 10 + 9 must fit.
std::int64_t takeNatural(Input& in, std::int64_t ceiling)
{
  skipRun(in, ByteClass::kZero);
  std::int64_t value = 0;
  for (int c = peekByte(in); isDigit(c) && value <= ceiling; c = peekByte(in)) {
    value = value * 10 + (c - '0');
    ++in.next;
  }
  skipRun(in, ByteClass::kDigit);
  return value;
}

std::int64_t clampExponent(std::uint64_t count)
{
  return static_cast<std::int64_t>(
      std::min(count, static_cast<std::uint64_t>(kExponentLimit)));
}

std::int64_t addExponents(std::int64_t a, std::int64_t b)
{
  return std::max(std::min(a + b, kExponentLimit), -kExponentLimit);
}

struct DigitRun {
  std::uint64_t leadingZeros; // zeros before the number's first nonzero digit
  std::uint64_t significant;  // the digits from that one on
};

// Takes a run of digits into number; only digits beyond the kept ones are
// reduced to whether any of them is nonzero.
DigitRun takeDigits(Input& in, Decimal& number)
{
  DigitRun run{};
  if (number.kept == 0)
    run.leadingZeros = takeRun(in, ByteClass::kZero);
  for (int c = peekByte(in); isDigit(c) && number.kept < kKeptDigits;
       c = peekByte(in)) {
    number.digits[number.kept++] = static_cast<char>(c);
    ++run.significant;
    ++in.next;
  }
  if (number.kept == kKeptDigits) {
    if (!number.droppedNonzero)
      run.significant += takeRun(in, ByteClass::kZero);
    const std::uint64_t rest = takeRun(in, ByteClass::kDigit);
    number.droppedNonzero = number.droppedNonzero || rest > 0;
    run.significant += rest;
  }
  return run;
}

} // namespace

Scanned<std::int32_t> readInt(Input& in)
{
  skipRun(in, ByteClass::kSpace);
  const int first = peekByte(in);
  if (first != '+' && first != '-' && !isDigit(first))
    return {};
  const bool negative = takeSign(in);
  if (!isDigit(peekByte(in)))
    return {};
  const std::int64_t magnitude = takeNatural(in, std::int64_t{1} << 31);
  const std::int64_t value = negative ? -magnitude : magnitude;
  return {true, static_cast<std::int32_t>(
                    std::max(std::min(value, std::int64_t{INT32_MAX}),
                             std::int64_t{INT32_MIN}))};
}

Scanned<double> readDouble(Input& in)
{
  skipRun(in, ByteClass::kSpace);
  const int first = peekByte(in);
  if (first != '+' && first != '-' && first != '.' && !isDigit(first))
    return {};
  const bool negative = takeSign(in);
  // The digits are written before they are read: filling them with zeros
  // would cost more than reading a short number.
  Decimal number; // NOLINT(cppcoreguidelines-pro-type-member-init)
  number.kept = 0;
  number.droppedNonzero = false;
  number.exponent = 0;
  const DigitRun whole = takeDigits(in, number);
  bool sawDigit = whole.leadingZeros > 0 || whole.significant > 0;
  number.exponent = clampExponent(whole.significant);
  if (peekByte(in) == '.') {
    ++in.next;
    const DigitRun fraction = takeDigits(in, number);
    sawDigit =
        sawDigit || fraction.leadingZeros > 0 || fraction.significant > 0;
    number.exponent =
        addExponents(number.exponent, -clampExponent(fraction.leadingZeros));
  }
  if (!sawDigit)
    return {};
  const int mark = peekByte(in);
  if (mark == 'e' || mark == 'E') {
    ++in.next;
    const bool negativePower = takeSign(in);
    if (!isDigit(peekByte(in)))
      return {};
    const std::int64_t power =
        std::min(takeNatural(in, kExponentLimit / 10), kExponentLimit);
    number.exponent =
        addExponents(number.exponent, negativePower ? -power : power);
  }
  const double magnitude = toDouble(number);
  return {true, negative ? -magnitude : magnitude};
}

bool readWord(Input& in, char* field, std::size_t size)
{
  skipRun(in, ByteClass::kSpace);
  if (peekByte(in) < 0)
    return false;
  // The word a window at a time: what fits of each part is kept.
  std::size_t length = 0;
  do {
    const unsigned char* stop = endOfRun(ByteClass::kWord, in.next, in.end);
    const auto part = static_cast<std::size_t>(stop - in.next);
    const std::size_t kept = std::min(part, size - 1 - length);
    std::memcpy(field + length, in.next, kept);
    length += kept;
    in.next = stop;
  } while (in.next == in.end && refill(in));
  field[length] = '\0';
  return true;
}
