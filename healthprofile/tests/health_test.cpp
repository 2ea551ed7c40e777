/*
 * Checks the arithmetic behind a health report and the two rules that advise seeing a doctor. A
 * group consists of a struct with inputs and expected results, a PrintTo that describes a failing
 * row, a fixture, and a table that Google Test runs row by row. The rule tests build a profile,
 * run computeFigures and hand its result to the rule, so an error in the figures shows up there
 * too. Figures are compared with exact equality, which pins the order of operations and the
 * rounding as well as the formula.
 */
#include "health.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "rows.h"

namespace {

// Fields not set here are zero, so the histories count as "no" until a test sets them. Height
// comes before weight, the reverse of computeBmi's parameters; both are doubles, so a swap would
// compile silently.
HealthProfile profileWith(double height, double weight, std::int32_t birthYear)
{
  HealthProfile profile{};
  profile.height = height;
  profile.weight = weight;
  profile.birthDate.year = birthYear;
  return profile;
}

// The maximum is 220 less the age, and the range runs from half to three quarters of it: age 34
// gives 186, 93 and 139.5.
struct AgeCase {
  const char* name;
  std::int32_t currentYear;
  std::int32_t birthYear;
  std::int32_t age;
  double maxHeartRate;
  double low;
  double high;
};

// Google Test finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of AgeCase; without it a failing row would be printed as raw bytes.
void PrintTo(const AgeCase& c, std::ostream* os)
{
  *os << c.name << " {years " << c.currentYear << " and " << c.birthYear
      << ": age " << c.age << ", maximum " << shown(c.maxHeartRate)
      << ", range " << shown(c.low) << " to " << shown(c.high) << "}";
}

class FiguresByYears : public testing::TestWithParam<AgeCase> {};

// With today on 6 May and the birthday on 15 July, a calendar age for 1990 to 2024 would be 33;
// the row expects 34, the plain difference of the years.
TEST_P(FiguresByYears, AgeMaximumAndRange)
{
  const AgeCase& c = GetParam();
  Date today{};
  today.month = 5;
  today.day = 6;
  today.year = c.currentYear;
  HealthProfile profile = profileWith(70, 180, c.birthYear);
  profile.birthDate.month = 7; // a birthday still to come changes nothing
  profile.birthDate.day = 15;

  const HealthFigures figures = computeFigures(today, profile);
  EXPECT_EQ(figures.age, c.age);
  EXPECT_EQ(figures.maxHeartRate, c.maxHeartRate);
  EXPECT_EQ(figures.targetHeartRateLow, c.low);
  EXPECT_EQ(figures.targetHeartRateHigh, c.high);
}

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// The rows with kMax and kMin pin 32-bit wraparound. kMax minus -1 is 2^31, which wraps to
// -2147483648; 220 minus that is 2147483868, which wraps again to -2147483428. Doing the
// subtraction in a wider type or in double would change these figures.
INSTANTIATE_TEST_SUITE_P(
    Health, FiguresByYears,
    testing::Values(
        AgeCase{"BirthdayStillToCome", 2024, 1990, 34, 186, 93, 139.5},
        AgeCase{"Forty", 2024, 1984, 40, 180, 90, 135},
        AgeCase{"BornAfterToday", 2020, 2030, -10, 230, 115, 172.5},
        AgeCase{"TwoHundredTwenty", 2240, 2020, 220, 0, 0, 0},
        AgeCase{"TwoHundredForty", 2260, 2020, 240, -20, -10, -15},
        AgeCase{"OneQuarterBound", 2023, 2022, 1, 219, 109.5, 164.25},
        // Years so far apart that the differences wrap.
        AgeCase{"AgeWrapsToSmallest", kMax, -1, kMin, -2147483428.0,
                -1073741714.0, -1610612571.0},
        AgeCase{"AgeIsSmallest", 0, kMin, kMin, -2147483428.0, -1073741714.0,
                -1610612571.0},
        AgeCase{"AgeWrapsToLargest", kMin, 1, kMax, -2147483427.0,
                -1073741713.5, -1610612570.25}),
    rowName<AgeCase>);

struct BmiCase {
  const char* name;
  double height;
  double weight;
  double bmi;
};

void PrintTo(const BmiCase& c, std::ostream* os)
{
  *os << c.name << " {height " << shown(c.height) << ", weight "
      << shown(c.weight) << ": BMI " << shown(c.bmi) << "}";
}

class Bmi : public testing::TestWithParam<BmiCase> {};

TEST_P(Bmi, WeightTimes703OverHeightSquared)
{
  const BmiCase& c = GetParam();
  EXPECT_EQ(computeBmi(c.weight, c.height), c.bmi);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// 703 and 17575 give exactly 25 because 17575 is 25 * 703. The product 1e308 * 703 passes the
// largest double, so infinity is expected although the true quotient, about 1.4e307, would fit.
INSTANTIATE_TEST_SUITE_P(
    Health, Bmi,
    testing::Values(BmiCase{"Sample", 70, 180, 25.824489795918367},
                    BmiCase{"Exactly25", 703, 17575, 25},
                    // Exactly 25 only when the product comes first.
                    BmiCase{"Exactly25InThisGrouping", 56.24, 112.48, 25},
                    BmiCase{"NegativeHeight", -70, 180, 25.824489795918367},
                    BmiCase{"ZeroHeight", 0, 180, kInf},
                    // Each operation rounded to double: a wider intermediate
                    // gives 0x1.1933333333333p+4, shown as 17.57, and a
                    // finite BMI for an infinite product.
                    BmiCase{"RoundedAtEveryStep", 48, 57.6,
                            0x1.1933333333334p+4},
                    BmiCase{"ProductOverflows", 70, 1e308, kInf},
                    BmiCase{"ZeroHeightNegativeWeight", 0, -180, -kInf}),
    rowName<BmiCase>);

// The instantiated rows run as suite Health/Bmi and these plain tests as Bmi, so sharing the name
// is no clash of fixtures.
TEST(Bmi, GroupingMatters)
{
  // Another order of the same operations falls just short of 25.
  EXPECT_LT(112.48 / 56.24 / 56.24 * 703.0, 25.0);
  EXPECT_EQ(computeBmi(112.48, 56.24), 25.0);
}

// NaN is unequal even to itself, so EXPECT_EQ could not check it and these cases stay out of the
// table. The square of -0.0 is +0, so the second call also divides zero by zero.
TEST(Bmi, ZeroOverZeroIsNaN)
{
  EXPECT_TRUE(std::isnan(computeBmi(0, 0)));
  EXPECT_TRUE(std::isnan(computeBmi(0, -0.0)));
}

struct PhysicianCase {
  const char* name;
  std::int32_t age;
  double reading;
  std::int32_t heartHistory;
  std::int32_t bloodPressureHistory;
  bool advised;
};

void PrintTo(const PhysicianCase& c, std::ostream* os)
{
  *os << c.name << " {age " << c.age << ", reading " << shown(c.reading)
      << ", histories " << c.heartHistory << " and " << c.bloodPressureHistory
      << ": advised " << shown(c.advised) << "}";
}

class PhysicianRule : public testing::TestWithParam<PhysicianCase> {};

// A reading is outside when it is below the lower bound or above the upper one, and either history
// then suffices. With the reversed bounds of age 240, -10 is not below -10 but is above -15, so it
// still counts as outside.
TEST_P(PhysicianRule, ReadingOutsideRangeWithHistory)
{
  const PhysicianCase& c = GetParam();
  Date today{};
  // With the birth year fixed at 2000, this makes computeFigures arrive at the row's age.
  today.year = 2000 + c.age;
  HealthProfile profile = profileWith(70, 150, 2000);
  profile.heartHistory = c.heartHistory;
  profile.bloodPressureHistory = c.bloodPressureHistory;
  const HealthFigures figures = computeFigures(today, profile);
  EXPECT_EQ(physicianAdvised(figures, profile, c.reading), c.advised);
}

// A NaN compares false with both bounds, so as a reading it is neither below nor above the range
// and brings no advice.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Age 40: the range is 90 to 135, both bounds inside.
INSTANTIATE_TEST_SUITE_P(
    Health, PhysicianRule,
    testing::Values(
        PhysicianCase{"OnTheLowerBound", 40, 90, 1, 1, false},
        PhysicianCase{"OnTheUpperBound", 40, 135, 1, 1, false},
        PhysicianCase{"Inside", 40, 100, 1, 1, false},
        PhysicianCase{"JustBelowWithHeartHistory", 40, 89.99, 1, 0, true},
        PhysicianCase{"JustAboveWithPressureHistory", 40, 135.01, 0, 1, true},
        PhysicianCase{"OutsideWithoutHistory", 40, 150, 0, 0, false},
        PhysicianCase{"HistoryTwoIsYes", 40, 150, 2, 0, true},
        PhysicianCase{"HistoryMinusOneIsYes", 40, 150, 0, -1, true},
        PhysicianCase{"NaNReading", 40, kNaN, 1, 1, false},
        PhysicianCase{"MinusInfinity", 40, -kInf, 1, 0, true},
        PhysicianCase{"Infinity", 40, kInf, 1, 0, true},
        // Age 220: a range of 0 to 0.
        PhysicianCase{"ZeroInAZeroRange", 220, 0, 1, 0, false},
        PhysicianCase{"AboveAZeroRange", 220, 0.01, 1, 0, true},
        // Age 240: the bounds -10 and -15 are out of order, so every
        // reading is outside.
        PhysicianCase{"BetweenReversedBounds", 240, -12, 1, 0, true},
        PhysicianCase{"OnTheReversedLowerBound", 240, -10, 1, 0, true},
        PhysicianCase{"OnTheReversedUpperBound", 240, -15, 1, 0, true},
        PhysicianCase{"ZeroWithReversedBounds", 240, 0, 1, 0, true},
        PhysicianCase{"ReversedBoundsWithoutHistory", 240, 0, 0, 0, false},
        PhysicianCase{"NaNWithReversedBounds", 240, kNaN, 1, 1, false}),
    rowName<PhysicianCase>);

struct OncologistCase {
  const char* name;
  double height;
  double weight;
  std::int32_t cancerHistory;
  bool advised;
};

void PrintTo(const OncologistCase& c, std::ostream* os)
{
  *os << c.name << " {height " << shown(c.height) << ", weight "
      << shown(c.weight) << ", history " << c.cancerHistory << ": advised "
      << shown(c.advised) << "}";
}

class OncologistRule : public testing::TestWithParam<OncologistCase> {};

TEST_P(OncologistRule, BmiOf25OrMoreWithHistory)
{
  const OncologistCase& c = GetParam();
  Date today{};
  today.year = 2024;
  HealthProfile profile = profileWith(c.height, c.weight, 1990);
  profile.cancerHistory = c.cancerHistory;
  const HealthFigures figures = computeFigures(today, profile);
  EXPECT_EQ(oncologistAdvised(figures, profile), c.advised);
}

// The threshold applies to the unrounded BMI: 174.23 * 703 / 4900 is about 24.9967, so no advice
// is expected. A NaN BMI compares false with 25 and gives none either.
INSTANTIATE_TEST_SUITE_P(
    Health, OncologistRule,
    testing::Values(OncologistCase{"SampleWithHistory", 70, 180, 1, true},
                    OncologistCase{"SampleWithoutHistory", 70, 180, 0, false},
                    OncologistCase{"Exactly25", 703, 17575, 1, true},
                    OncologistCase{"Exactly25InThisGrouping", 56.24, 112.48, 1,
                                   true},
                    // Shown as 25.00, yet below 25.
                    OncologistCase{"ShownAs25", 70, 174.23, 1, false},
                    OncologistCase{"HistoryTwoIsYes", 70, 180, 2, true},
                    OncologistCase{"HistoryMinusOneIsYes", 70, 180, -1, true},
                    OncologistCase{"InfiniteBmi", 0, 180, 1, true},
                    OncologistCase{"NaNBmi", 0, 0, 1, false},
                    OncologistCase{"MinusInfiniteBmi", 0, -180, 1, false}),
    rowName<OncologistCase>);

} // namespace
