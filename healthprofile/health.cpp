#include "health.h"

#include <cfloat>

// Each operation of the figures is rounded to double on its own: a wider
// intermediate, as the x87 keeps, changes the last digit of a BMI.
static_assert(FLT_EVAL_METHOD == 0,
              "double arithmetic must round to double at every operation: "
              "on 32-bit x86 build with -msse2 -mfpmath=sse");

namespace {

// a - b as 32-bit two's complement arithmetic gives it, without overflow.
std::int32_t subtractWrapping(std::int32_t a, std::int32_t b)
{
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) -
                                   static_cast<std::uint32_t>(b));
}

} // namespace

double computeBmi(double weight, double height)
{
  return (weight * 703.0) / (height * height);
}

HealthFigures computeFigures(const Date& currentDate,
                             const HealthProfile& profile)
{
  HealthFigures figures{};
  figures.age = subtractWrapping(currentDate.year, profile.birthDate.year);
  figures.maxHeartRate =
      static_cast<double>(subtractWrapping(220, figures.age));
  figures.targetHeartRateLow = figures.maxHeartRate * 0.5;
  figures.targetHeartRateHigh = figures.maxHeartRate * 0.75;
  figures.bmi = computeBmi(profile.weight, profile.height);
  return figures;
}

bool physicianAdvised(const HealthFigures& figures,
                      const HealthProfile& profile, double currentHeartRate)
{
  const bool outsideRange = currentHeartRate < figures.targetHeartRateLow ||
                            currentHeartRate > figures.targetHeartRateHigh;
  return outsideRange &&
         (profile.heartHistory != 0 || profile.bloodPressureHistory != 0);
}

bool oncologistAdvised(const HealthFigures& figures,
                       const HealthProfile& profile)
{
  return figures.bmi >= 25.0 && profile.cancerHistory != 0;
}
