#include "console.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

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

// Refills the window; false once input has ended. A read error counts as
// the end of input, which is final: no later read is tried.
bool refill(Input& in)
{
  if (in.fd < 0)
    return false;
  if (in.pending != nullptr)
    flushOutput(*in.pending);
  for (;;) {
    const ssize_t n = read(in.fd, in.storage, in.capacity);
    if (n > 0) {
      in.next = in.storage;
      in.end = in.storage + n;
      return true;
    }
    if (n < 0 && errno == EINTR)
      continue;
    in.fd = -1;
    return false;
  }
}

// The next byte, left in place, or -1 at the end of input.
int peekByte(Input& in)
{
  if (in.next == in.end && !refill(in))
    return -1;
  return *in.next;
}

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

// Enough significant digits to round any decimal to a double correctly: a
// point halfway between two doubles has at most 767 of them.
constexpr int kKeptDigits = 800;

// Decimal exponents are held within this bound, far past the exponent of
// any double and far inside the range of the sums made of them.
constexpr std::int64_t kExponentLimit = std::int64_t{1} << 60;

// A number as 0.digits times ten to the power exponent.
struct Decimal {
  char digits[kKeptDigits];
  int kept;
  bool droppedNonzero; // a nonzero digit came after the kept ones
  std::int64_t exponent;
};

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

// Writes value in decimal backwards from end; gives where it starts.
char* formatBackwards(char* end, std::uint64_t value)
{
  do {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return end;
}

// The hard cases go to the C library's correctly rounding conversion.
double convertByLibrary(const Decimal& number)
{
  // "0." digits, a sticky "1" for the dropped ones, "e", sign, exponent.
  char text[2 + kKeptDigits + 1 + 2 + 20 + 1];
  char* p = text;
  *p++ = '0';
  *p++ = '.';
  std::memcpy(p, number.digits, static_cast<std::size_t>(number.kept));
  p += number.kept;
  if (number.droppedNonzero)
    *p++ = '1';
  *p++ = 'e';
  // Past this the result is zero or infinite whatever the digits.
  constexpr std::int64_t kDecisive = 100000;
  const std::int64_t exponent =
      std::clamp(number.exponent, -kDecisive, kDecisive);
  if (exponent < 0)
    *p++ = '-';
  char digits[20];
  char* const digitsEnd = digits + sizeof digits;
  const char* first = formatBackwards(
      digitsEnd,
      static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent));
  const auto length = static_cast<std::size_t>(digitsEnd - first);
  std::memcpy(p, first, length);
  p[length] = '\0';
  return std::strtod(text, nullptr);
}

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

// Writes mantissa times two to the power exponent in decimal, all digits.
// The largest double has 309 of them.
void writeWholeNumber(Output& out, std::uint64_t mantissa, int exponent)
{
  // Base 10^9 limbs, least significant first.
  constexpr std::uint32_t kLimbBase = 1000000000;
  std::uint32_t limbs[36];
  int count = 0;
  do {
    limbs[count++] = static_cast<std::uint32_t>(mantissa % kLimbBase);
    mantissa /= kLimbBase;
  } while (mantissa != 0);
  while (exponent > 0) {
    const int step = exponent < 32 ? exponent : 32;
    exponent -= step;
    std::uint64_t carry = 0;
    for (int i = 0; i < count; ++i) {
      const std::uint64_t product = (std::uint64_t{limbs[i]} << step) + carry;
      limbs[i] = static_cast<std::uint32_t>(product % kLimbBase);
      carry = product / kLimbBase;
    }
    while (carry != 0) {
      limbs[count++] = static_cast<std::uint32_t>(carry % kLimbBase);
      carry /= kLimbBase;
    }
  }
  char text[9];
  char* const end = text + sizeof text;
  const char* first = formatBackwards(end, limbs[count - 1]);
  writeText(out, {first, static_cast<std::size_t>(end - first)});
  for (int i = count - 2; i >= 0; --i) {
    std::uint32_t limb = limbs[i];
    for (char* p = end; p != text; limb /= 10)
      *--p = static_cast<char>('0' + limb % 10);
    writeText(out, {text, sizeof text});
  }
}

} // namespace

Output outputTo(int fd)
{
  Output out{};
  out.fd = fd;
  return out;
}

void flushOutput(Output& out)
{
  if (out.fd < 0)
    return;
  std::size_t done = 0;
  while (done < out.length) {
    const ssize_t n = write(out.fd, out.bytes + done, out.length - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (n < 0 && errno == EINTR)
      continue;
    else
      break; // closed or full: what is left is lost, and nobody is told
  }
  out.length = 0;
}

void writeText(Output& out, std::string_view text)
{
  while (!text.empty()) {
    if (out.length == kOutputSize) {
      if (out.fd < 0)
        return;
      flushOutput(out);
    }
    const std::size_t n = std::min(text.size(), kOutputSize - out.length);
    std::memcpy(out.bytes + out.length, text.data(), n);
    out.length += n;
    text.remove_prefix(n);
  }
}

void writeInt(Output& out, std::int32_t value)
{
  char text[11];
  char* const end = text + sizeof text;
  const std::uint32_t magnitude = value < 0
                                      ? 0U - static_cast<std::uint32_t>(value)
                                      : static_cast<std::uint32_t>(value);
  char* first = formatBackwards(end, magnitude);
  if (value < 0)
    *--first = '-';
  writeText(out, {first, static_cast<std::size_t>(end - first)});
}

void writeFixed2(Output& out, double value)
{
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0x7FF) {
    writeText(out, fraction != 0 ? "nan" : negative ? "-inf" : "inf");
    return;
  }
  if (negative)
    writeText(out, "-");
  // |value| is mantissa times two to the power exponent.
  const std::uint64_t mantissa =
      biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
  const int exponent = (biased == 0 ? 1 : biased) - 1075;
  if (exponent >= 0) {
    writeWholeNumber(out, mantissa, exponent);
    writeText(out, ".00");
    return;
  }
  // Hundredths, rounded half to even; mantissa * 100 is below 2^60, so a
  // shift of 61 or more leaves less than half a hundredth.
  const std::uint64_t scaled = mantissa * 100;
  const int shift = -exponent;
  std::uint64_t hundredths = 0;
  if (shift <= 60) {
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    const std::uint64_t rest = scaled & ((half << 1) - 1);
    hundredths = scaled >> shift;
    if (rest > half || (rest == half && (hundredths & 1) != 0))
      ++hundredths;
  }
  char text[20 + 1 + 2];
  char* const end = text + sizeof text;
  char* first = formatBackwards(end - 3, hundredths / 100);
  end[-3] = '.';
  end[-2] = static_cast<char>('0' + hundredths / 10 % 10);
  end[-1] = static_cast<char>('0' + hundredths % 10);
  writeText(out, {first, static_cast<std::size_t>(end - first)});
}

Input inputFrom(int fd, unsigned char* storage, std::size_t capacity,
                Output* pending)
{
  return Input{storage, storage, fd, storage, capacity, pending};
}

Input inputFromBytes(std::string_view bytes)
{
  const auto* first = reinterpret_cast<const unsigned char*>(bytes.data());
  return Input{first, first + bytes.size(), -1, nullptr, 0, nullptr};
}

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
