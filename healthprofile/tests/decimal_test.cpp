// The rounding of decimal text to a double. The scan gathers the digits;
// these cases are about what they convert to, compared bit for bit.
#include "decimal.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "rows.h"

#include "scan.h"
#include "taken.h"

namespace {

// Reads the text as one number through the scan. A scan that stopped early would convert only a
// prefix, so next must have reached end. The -1.0 is returned only after a failure already
// recorded.
double converted(const std::string& text)
{
  Input in = inputFromBytes(text);
  const std::optional<double> value = taken(readDouble, in);
  EXPECT_TRUE(value.has_value()) << text;
  EXPECT_EQ(in.next, in.end) << text << ": not all of it taken";
  return value.value_or(-1.0);
}

// Comparing bits tells 0.0 from -0.0, which == takes as equal.
std::uint64_t bitsOf(double value)
{
  return std::bit_cast<std::uint64_t>(value);
}

struct RoundingCase {
  const char* name;
  std::string text;
  double value;
};

void PrintTo(const RoundingCase& c, std::ostream* os)
{
  *os << c.name << " {" << shown(c.text) << " to " << shown(c.value) << "}";
}

class ToDouble : public testing::TestWithParam<RoundingCase> {};

TEST_P(ToDouble, NearestDoubleHalfwayToEven)
{
  EXPECT_EQ(bitsOf(converted(GetParam().text)), bitsOf(GetParam().value))
      << GetParam().text;
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// From 2^53 = 9007199254740992 on, neighbouring doubles lie 2 apart. So 9007199254740993 is
// halfway and goes down to the even significand, while 9007199254740995 goes up to
// 9007199254740996. A single 1 after 900 zeros breaks the tie, so a digit that far out still
// counts. At the bottom, 2e-324 is under half of the smallest subnormal, about 4.9e-324, and
// becomes 0. A 1 after a thousand fraction zeros is 10^-1001, which e1001 brings back to 1.
INSTANTIATE_TEST_SUITE_P(
    Decimal, ToDouble,
    testing::Values(
        RoundingCase{"HalfwayDownToEven", "9007199254740993",
                     9007199254740992.0},
        RoundingCase{"HalfwayUpToEven", "9007199254740995", 9007199254740996.0},
        RoundingCase{"HalfwayWithTrailingZeros",
                     "9007199254740993." + std::string(900, '0'),
                     9007199254740992.0},
        RoundingCase{"JustAboveHalfwayFarOut",
                     "9007199254740993." + std::string(900, '0') + "1",
                     9007199254740994.0},
        RoundingCase{"SmallestNormal", "2.2250738585072011e-308",
                     2.2250738585072011e-308},
        RoundingCase{"SmallestSubnormal", "4.9e-324",
                     std::numeric_limits<double>::denorm_min()},
        RoundingCase{"BelowHalfTheSmallest", "2e-324", 0.0},
        RoundingCase{"Largest", "1.7976931348623157e308",
                     std::numeric_limits<double>::max()},
        RoundingCase{"RoundsToInfinity", "1.7976931348623159e308", kInf},
        RoundingCase{"FourHundredZeros", "1" + std::string(400, '0'), kInf},
        RoundingCase{"NegativeOverflow", "-1e400", -kInf},
        RoundingCase{"HugeNegativeExponent", "1e-99999999999999999999", 0.0},
        RoundingCase{"HugePositiveExponent", "1e99999999999999999999", kInf},
        RoundingCase{"ZeroWithHugeExponent", "0e99999999999999999999", 0.0},
        RoundingCase{"ThousandFractionZeros",
                     "0." + std::string(1000, '0') + "1e1001", 1.0},
        RoundingCase{"ThousandExponentZeros",
                     "1e" + std::string(1000, '0') + "2", 100.0}),
    rowName<RoundingCase>);

// The C library's strtod is the reference, and the fixed seed lets a mismatch be repeated.
TEST(ToDouble, AgreesWithTheLibraryOnRandomDecimals)
{
  std::mt19937_64 random(20241221);
  const auto below = [&](std::size_t n) {
    return static_cast<std::size_t>(random() % n);
  };
  for (int i = 0; i < 200000; ++i) {
    std::string text;
    // One text in ten has up to 900 digits, the others up to 25.
    const std::size_t digits = 1 + below(i % 10 == 0 ? 900 : 25);
    for (std::size_t k = 0; k < digits; ++k)
      text += static_cast<char>('0' + below(10));
    // The point can land before the first digit or after the last.
    text.insert(below(digits + 1), ".");
    // About half get an exponent, from -350 to 349, which reaches past both ends of the range of
    // double.
    if (below(2) != 0)
      text += "e" + std::to_string(static_cast<int>(below(700)) - 350);
    ASSERT_EQ(bitsOf(converted(text)),
              bitsOf(std::strtod(text.c_str(), nullptr)))
        << text;
  }
}

} // namespace
