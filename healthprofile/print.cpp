#include "print.h"

#include <bit>
#include <string_view>

namespace {

// Writes value in decimal backwards from end; gives where it starts.
char* formatBackwards(char* end, std::uint64_t value)
{
  do {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return end;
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
    using std::string_view_literals::operator""sv;
    writeText(out, fraction != 0 ? "nan"sv : negative ? "-inf"sv : "inf"sv);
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
