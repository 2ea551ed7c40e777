// The records a health profile is kept in, the figures derived from them
// and the two advice rules.
#ifndef HEALTHPROFILE_HEALTH_H
#define HEALTHPROFILE_HEALTH_H

#include <cstdint>

// A calendar date as typed; no field is checked against a calendar.
struct Date {
  std::int32_t month;
  std::int32_t day;
  std::int32_t year;
};

inline constexpr int kNameSize = 50;   // 49 bytes and the terminating zero
inline constexpr int kGenderSize = 12; // 11 bytes and the terminating zero

struct HealthProfile {
  char firstName[kNameSize];
  char lastName[kNameSize];
  char gender[kGenderSize];
  double height; // inches
  double weight; // pounds
  Date birthDate;
  std::int32_t heartHistory; // 0 no, any other value yes
  std::int32_t bloodPressureHistory;
  std::int32_t cancerHistory;
};

// The age and the maximum heart rate wrap around the 32-bit range where
// the years lie so far apart that a difference leaves it.
struct HealthFigures {
  std::int32_t age;    // whole years: current year minus birth year
  double maxHeartRate; // 220 minus age: always a whole number
  // Half and three quarters of the maximum, never put in order: when the
  // maximum is negative the low bound is the larger number.
  double targetHeartRateLow;
  double targetHeartRateHigh;
  double bmi;
};

// Pounds and inches; a zero height gives an infinity or NaN, unguarded.
double computeBmi(double weight, double height);

HealthFigures computeFigures(const Date& currentDate,
                             const HealthProfile& profile);

// A reading strictly outside the target range with a family history of
// heart or blood-pressure problems. A NaN reading is never outside.
bool physicianAdvised(const HealthFigures& figures,
                      const HealthProfile& profile, double currentHeartRate);

// A BMI of 25 or more with a family history of cancer; a NaN BMI fails.
bool oncologistAdvised(const HealthFigures& figures,
                       const HealthProfile& profile);

#endif
