/*
 * Checks how numbers become text: doubles with two decimals and 32-bit integers in decimal. A
 * conversion writes to an Output made by outputTo(-1), which keeps its bytes in memory, and the
 * collected bytes are compared as a string. No descriptor is involved, so nothing has to be
 * flushed before the comparison.
 */
#include "print.h"

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "rows.h"

namespace {

// The length goes along because it, not a terminating zero, marks the end of the text.
std::string written(const Output& out) { return {out.bytes, out.length}; }

std::string fixed2(double value)
{
  Output out = outputTo(-1);
  writeFixed2(out, value);
  return written(out);
}

struct FixedCase {
  const char* name;
  double value;
  std::string text;
};

void PrintTo(const FixedCase& c, std::ostream* os)
{
  *os << c.name << " {" << shown(c.value) << " as " << shown(c.text) << "}";
}

class WriteFixed2 : public testing::TestWithParam<FixedCase> {};

TEST_P(WriteFixed2, TwoDecimalsRoundedHalfToEven)
{
  EXPECT_EQ(fixed2(GetParam().value), GetParam().text);
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kLargest = std::numeric_limits<double>::max();
// The largest double in full, its 309 digits worked out exactly.
const std::string kLargestText =
    "179769313486231570814527423731704356798070567525844996598917476803157260"
    "780028538760589558632766878171540458953514382464234321326889464182768467"
    "546703537516986049910576551282076245490090389328944075868508455133942304"
    "583236903222948165808559332123348274797826204144723168738177180919299881"
    "250404026184124858368.00";
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// 23.125 and 0.375 are exact in binary and so true ties: one goes down to the even 2, the other up
// to the even 8. 2^53 + 1 is not a double, so that literal is already 9007199254740992 before it
// is written. The sign survives on -0.001 and -0.0 but not on a NaN.
INSTANTIATE_TEST_SUITE_P(
    Print, WriteFixed2,
    testing::Values(
        FixedCase{"SampleBmi", 25.824489795918367, "25.82"},
        FixedCase{"Whole", 186, "186.00"}, FixedCase{"Half", 139.5, "139.50"},
        FixedCase{"Negative", -902, "-902.00"},
        FixedCase{"JustBelow25", 24.996671428571425, "25.00"},
        FixedCase{"HalfwayDownToEven", 23.125, "23.12"},
        FixedCase{"EighthDownToEven", 0.125, "0.12"},
        FixedCase{"ThreeEighthsUpToEven", 0.375, "0.38"},
        // 0.005 is a little above five thousandths in binary.
        FixedCase{"FiveThousandths", 0.005, "0.01"},
        FixedCase{"SmallNegative", -0.001, "-0.00"},
        FixedCase{"MinusZero", -0.0, "-0.00"}, FixedCase{"Zero", 0.0, "0.00"},
        FixedCase{"SmallestSubnormal",
                  std::numeric_limits<double>::denorm_min(), "0.00"},
        FixedCase{"BeyondTheIntegers", 9007199254740993.0,
                  "9007199254740992.00"},
        FixedCase{"TenToThe23", 1e23, "99999999999999991611392.00"},
        FixedCase{"Largest", kLargest, kLargestText},
        FixedCase{"NegativeLargest", -kLargest, "-" + kLargestText},
        FixedCase{"Infinity", kInf, "inf"},
        FixedCase{"NegativeInfinity", -kInf, "-inf"},
        FixedCase{"NaN", kNaN, "nan"}, FixedCase{"NegativeNaN", -kNaN, "nan"}),
    rowName<FixedCase>);

// The values share one Output, so a call must append its digits and nothing else. The smallest
// value has no positive counterpart in 32 bits; negating it as an int32 would overflow.
TEST(WriteInt, DecimalWithMinusSign)
{
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  Output out = outputTo(-1);
  for (const std::int32_t value : {0, 7, -1, 2024, kMax, kMin}) {
    writeInt(out, value);
    writeText(out, " ");
  }
  EXPECT_EQ(written(out), "0 7 -1 2024 2147483647 -2147483648 ");
}

} // namespace
