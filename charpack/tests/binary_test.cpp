#include "binary.h"

#include <cstdint>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string rendered(std::uint32_t value)
{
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
  std::uint32_t value;
  std::string digits;
};

void PrintTo(const RenderCase& c, std::ostream* os)
{
  *os << "0x" << std::hex << c.value;
}

class PrintBinary : public testing::TestWithParam<RenderCase> {};

TEST_P(PrintBinary, DigitsWithoutLeadingZeros)
{
  EXPECT_EQ(rendered(GetParam().value), GetParam().digits);
}

INSTANTIATE_TEST_SUITE_P(
    Binary, PrintBinary,
    testing::Values(RenderCase{0, ""}, RenderCase{1, "1"}, RenderCase{2, "10"},
                    RenderCase{10, "1010"}, RenderCase{32, "100000"},
                    RenderCase{97, "1100001"}, RenderCase{98, "1100010"},
                    RenderCase{99, "1100011"}, RenderCase{100, "1100100"},
                    RenderCase{0x80000000, "1" + zeros(31)},
                    RenderCase{0xFFFFFF80, ones(25) + zeros(7)},
                    RenderCase{0xFFFFFFE9, "11111111111111111111111111101001"},
                    RenderCase{0xFFFFFFFF, ones(32)}));

TEST(WidenChar, CopiesTheSignBit)
{
  EXPECT_EQ(widenChar(0), 0U);
  EXPECT_EQ(widenChar(0x7F), 0x7FU);
  EXPECT_EQ(widenChar(static_cast<signed char>(0x80)), 0xFFFFFF80U);
  EXPECT_EQ(widenChar(static_cast<signed char>(0xE9)), 0xFFFFFFE9U);
  EXPECT_EQ(widenChar(-1), 0xFFFFFFFFU);
}

struct PackCase {
  unsigned char first;
  unsigned char second;
  unsigned char third;
  unsigned char fourth;
  std::uint32_t packed;
  std::string digits;
};

void PrintTo(const PackCase& c, std::ostream* os)
{
  *os << std::hex << int{c.first} << " " << int{c.second} << " " << int{c.third}
      << " " << int{c.fourth};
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

INSTANTIATE_TEST_SUITE_P(
    Binary, PackChars,
    testing::Values(PackCase{'a', 'b', 'c', 'd', 0x61626364,
                             "1100001011000100110001101100100"},
                    PackCase{'1', '2', '3', '4', 0x31323334,
                             "110001001100100011001100110100"},
                    PackCase{'a', 'b', 'c', 0xE9, 0x9E9D9CE9,
                             "10011110100111011001110011101001"},
                    PackCase{0xE9, 'b', 'c', 'd', 0xE9626364,
                             "11101001011000100110001101100100"},
                    PackCase{'a', 0xE9, 'c', 'd', 0x9EE96364,
                             "10011110111010010110001101100100"},
                    PackCase{0xFF, 0xFF, 0xFF, 0xFF, 0x00FF00FF,
                             "111111110000000011111111"},
                    PackCase{0x00, 0x80, 0x00, 0x00, 0xFF800000,
                             ones(9) + zeros(23)},
                    PackCase{0x00, 0x00, 0x00, 0x00, 0, ""},
                    // Two high characters after a byte invert it twice over.
                    PackCase{'a', 'b', 0x80, 0x80, 0x61627F80,
                             "1100001011000100111111110000000"}));

} // namespace
