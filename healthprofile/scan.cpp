#include "scan.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "decimal.h"

namespace {

// White space as the C locale has it: blank, \t, \n, \v, \f and \r.
constexpr std::array<bool, 256> kSpaceBytes = [] {
  std::array<bool, 256> table{};
  for (const char c : std::string_view(" \t\n\v\f\r"))
    table[static_cast<unsigned char>(c)] = true;
  return table;
}();

// Byte classes; the peeked -1 at the end of input is neither digit nor zero.
bool isSpace(unsigned char c) { return kSpaceBytes[c]; }
bool isWordByte(unsigned char c) { return !kSpaceBytes[c]; }
bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool isZeroDigit(unsigned char c) { return c == '0'; }
bool isDigitByte(unsigned char c) { return isDigit(c); }

// Takes the bytes for which keep holds; gives how many there were.
template <bool (*keep)(unsigned char)> std::uint64_t takeWhile(Input& in)
{
  std::uint64_t taken = 0;
  do {
    const unsigned char* p = in.next;
    // Four at a time while they last: long runs of one kind are common.
    while (in.end - p >= 4 && keep(p[0]) && keep(p[1]) && keep(p[2]) &&
           keep(p[3]))
      p += 4;
    while (p != in.end && keep(*p))
      ++p;
    taken += static_cast<std::uint64_t>(p - in.next);
    in.next = p;
    if (p != in.end)
      break;
  } while (refill(in));
  return taken;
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

// Takes a run of digits and gives its value, or some value above ceiling
// when the run is worth more. ceiling * 10 + 9 must fit.
std::int64_t takeNatural(Input& in, std::int64_t ceiling)
{
  takeWhile<isZeroDigit>(in);
  std::int64_t value = 0;
  for (int c = peekByte(in); isDigit(c) && value <= ceiling; c = peekByte(in)) {
    value = value * 10 + (c - '0');
    ++in.next;
  }
  takeWhile<isDigitByte>(in);
  return value;
}

std::int64_t clampExponent(std::uint64_t count)
{
  return static_cast<std::int64_t>(
      std::min(count, static_cast<std::uint64_t>(kExponentLimit)));
}

std::int64_t addExponents(std::int64_t a, std::int64_t b)
{
  return std::clamp(a + b, -kExponentLimit, kExponentLimit);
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
    run.leadingZeros = takeWhile<isZeroDigit>(in);
  for (int c = peekByte(in); isDigit(c) && number.kept < kKeptDigits;
       c = peekByte(in)) {
    number.digits[number.kept++] = static_cast<char>(c);
    ++run.significant;
    ++in.next;
  }
  if (number.kept == kKeptDigits) {
    if (!number.droppedNonzero)
      run.significant += takeWhile<isZeroDigit>(in);
    const std::uint64_t rest = takeWhile<isDigitByte>(in);
    number.droppedNonzero = number.droppedNonzero || rest > 0;
    run.significant += rest;
  }
  return run;
}

// The exponent's digits after its optional sign; nothing when there are none.
std::optional<std::int64_t> takeExponent(Input& in)
{
  const bool negative = takeSign(in);
  if (!isDigit(peekByte(in)))
    return std::nullopt;
  const std::int64_t value =
      std::min(takeNatural(in, kExponentLimit / 10), kExponentLimit);
  return negative ? -value : value;
}

} // namespace

std::optional<std::int32_t> readInt(Input& in)
{
  takeWhile<isSpace>(in);
  const int first = peekByte(in);
  if (first != '+' && first != '-' && !isDigit(first))
    return std::nullopt;
  const bool negative = takeSign(in);
  if (!isDigit(peekByte(in)))
    return std::nullopt;
  const std::int64_t magnitude = takeNatural(in, std::int64_t{1} << 31);
  return static_cast<std::int32_t>(std::clamp(negative ? -magnitude : magnitude,
                                              std::int64_t{INT32_MIN},
                                              std::int64_t{INT32_MAX}));
}

std::optional<double> readDouble(Input& in)
{
  takeWhile<isSpace>(in);
  const int first = peekByte(in);
  if (first != '+' && first != '-' && first != '.' && !isDigit(first))
    return std::nullopt;
  const bool negative = takeSign(in);
  Decimal number{};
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
    return std::nullopt;
  const int mark = peekByte(in);
  if (mark == 'e' || mark == 'E') {
    ++in.next;
    const std::optional<std::int64_t> power = takeExponent(in);
    if (!power)
      return std::nullopt;
    number.exponent = addExponents(number.exponent, *power);
  }
  const double magnitude = toDouble(number);
  return negative ? -magnitude : magnitude;
}

bool readWord(Input& in, char* field, std::size_t size)
{
  takeWhile<isSpace>(in);
  if (size == 0 || peekByte(in) < 0)
    return false;
  std::size_t length = 0;
  for (int c = peekByte(in);
       c >= 0 && isWordByte(static_cast<unsigned char>(c)) && length + 1 < size;
       c = peekByte(in)) {
    field[length++] = static_cast<char>(c);
    ++in.next;
  }
  field[length] = '\0';
  takeWhile<isWordByte>(in);
  return true;
}
