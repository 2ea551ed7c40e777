/*
 * Checks the rendering of 32-bit words in binary, the widening of signed characters and the
 * packing of four of them. Two tables drive parameterized tests, each row giving an input and the
 * answer written out by hand. The packing test renders its result through the same helper as the
 * rendering test, so a wrong digit string there can come from either function, and the comparison
 * of the word itself tells which.
 */
#include "binary.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "rows.h"

namespace {

std::string rendered(std::uint32_t value)
{
  // With fd -1 the digits stay in the buffer, and 32 of them at most fit well within it. The
  // length bounds the copy because nothing ends the bytes with a null; 0 gives an empty string.
  Output out = outputTo(-1);
  printBinary(out, value);
  return {out.bytes, out.length};
}

std::string ones(int n)
{
  return std::string(static_cast<std::size_t>(n), '1');
}
std::string zeros(int n)
{
  return std::string(static_cast<std::size_t>(n), '0');
}

struct RenderCase {
  const char* name;
  std::uint32_t value;
  std::string digits;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of its type.
void PrintTo(const RenderCase& c, std::ostream* os)
{
  *os << c.name << " {" << shown(c.value) << " as " << shown(c.digits) << "}";
}

class PrintBinary : public testing::TestWithParam<RenderCase> {};

TEST_P(PrintBinary, DigitsWithoutLeadingZeros)
{
  EXPECT_EQ(rendered(GetParam().value), GetParam().digits);
}

INSTANTIATE_TEST_SUITE_P(
    Binary, PrintBinary,
    testing::Values(
        RenderCase{"Zero", 0, ""}, RenderCase{"One", 1, "1"},
        RenderCase{"Two", 2, "10"}, RenderCase{"LineFeed", 10, "1010"},
        RenderCase{"Blank", 32, "100000"}, RenderCase{"LetterA", 97, "1100001"},
        RenderCase{"LetterB", 98, "1100010"},
        RenderCase{"LetterC", 99, "1100011"},
        RenderCase{"LetterD", 100, "1100100"},
        RenderCase{"TopBitAlone", 0x80000000, "1" + zeros(31)},
        RenderCase{"Code80Widened", 0xFFFFFF80, ones(25) + zeros(7)},
        RenderCase{"CodeE9Widened", 0xFFFFFFE9,
                   "11111111111111111111111111101001"},
        RenderCase{"AllOnes", 0xFFFFFFFF, ones(32)}),
    rowName<RenderCase>);

TEST(WidenChar, CopiesTheSignBit)
{
  EXPECT_EQ(widenChar(0), 0U);
  EXPECT_EQ(widenChar(0x7F), 0x7FU);
  // The lowest negative code, -128, where the upper 24 bits turn to ones; 0x7F above is the last
  // that leaves them 0.
  EXPECT_EQ(widenChar(static_cast<signed char>(0x80)), 0xFFFFFF80U);
  EXPECT_EQ(widenChar(static_cast<signed char>(0xE9)), 0xFFFFFFE9U);
  EXPECT_EQ(widenChar(-1), 0xFFFFFFFFU);
}

struct PackCase {
  const char* name;
  // Unsigned, since a code such as 0xE9 in a braced row would be a narrowing error for signed
  // char; the test casts it.
  unsigned char first;
  unsigned char second;
  unsigned char third;
  unsigned char fourth;
  std::uint32_t packed;
  std::string digits;
};

void PrintTo(const PackCase& c, std::ostream* os)
{
  *os << c.name << " {" << shown(c.first) << ", " << shown(c.second) << ", "
      << shown(c.third) << ", " << shown(c.fourth) << ": " << shown(c.packed)
      << ", " << shown(c.digits) << "}";
}

class PackChars : public testing::TestWithParam<PackCase> {};

TEST_P(PackChars, ExclusiveOrOfSignWidenedCharacters)
{
  const PackCase& c = GetParam();
  const std::uint32_t packed = packChars(
      static_cast<signed char>(c.first), static_cast<signed char>(c.second),
      static_cast<signed char>(c.third), static_cast<signed char>(c.fourth));
  EXPECT_EQ(packed, c.packed);
  EXPECT_EQ(rendered(packed), c.digits);
}

// A high character inverts the bytes packed before it: in HighFourth, 0x61626300 ^ 0xFFFFFFE9 is
// 0x9E9D9CE9. In HighFirst nothing comes before, and the shifts push its sign bits out. FourFF
// goes 0xFFFFFFFF, 0x000000FF, 0xFFFF00FF, 0x00FF00FF, and so shows 24 digits.
INSTANTIATE_TEST_SUITE_P(
    Binary, PackChars,
    testing::Values(PackCase{"Abcd", 'a', 'b', 'c', 'd', 0x61626364,
                             "1100001011000100110001101100100"},
                    PackCase{"Digits", '1', '2', '3', '4', 0x31323334,
                             "110001001100100011001100110100"},
                    PackCase{"HighFourth", 'a', 'b', 'c', 0xE9, 0x9E9D9CE9,
                             "10011110100111011001110011101001"},
                    PackCase{"HighFirst", 0xE9, 'b', 'c', 'd', 0xE9626364,
                             "11101001011000100110001101100100"},
                    PackCase{"HighSecond", 'a', 0xE9, 'c', 'd', 0x9EE96364,
                             "10011110111010010110001101100100"},
                    PackCase{"FourFF", 0xFF, 0xFF, 0xFF, 0xFF, 0x00FF00FF,
                             "111111110000000011111111"},
                    PackCase{"High80Second", 0x00, 0x80, 0x00, 0x00, 0xFF800000,
                             ones(9) + zeros(23)},
                    PackCase{"FourZeros", 0x00, 0x00, 0x00, 0x00, 0, ""},
                    // Two high characters after a byte invert it twice over.
                    PackCase{"TwoHighCancel", 'a', 'b', 0x80, 0x80, 0x61627F80,
                             "1100001011000100111111110000000"}),
    rowName<PackCase>);

} // namespace
