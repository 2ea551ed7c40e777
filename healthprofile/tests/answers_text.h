// Every answer the dialogue stored, as one text to compare, each double
// in full, so that two runs that should agree can be held side by side.
#ifndef HEALTHPROFILE_TESTS_ANSWERS_TEXT_H
#define HEALTHPROFILE_TESTS_ANSWERS_TEXT_H

#include <cstdio>
#include <string>

#include "dialogue.h"

inline std::string answersText(const Answers& a)
{
  const HealthProfile& p = a.profile;
  char figures[256];
  std::snprintf(figures, sizeof figures, "|%d %d %d|%a %a|%d %d %d|%d %d %d|%a",
                a.currentDate.year, a.currentDate.month, a.currentDate.day,
                p.height, p.weight, p.birthDate.year, p.birthDate.month,
                p.birthDate.day, p.heartHistory, p.bloodPressureHistory,
                p.cancerHistory, a.currentHeartRate);
  return std::string(p.firstName) + "|" + p.lastName + "|" + p.gender + figures;
}

#endif
