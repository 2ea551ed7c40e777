// healthprofile's dialogue: the questions, then the report.
#ifndef HEALTHPROFILE_DIALOGUE_H
#define HEALTHPROFILE_DIALOGUE_H

#include "health.h"
#include "stream.h"

// Everything the person answers. A field whose answer could not be read
// keeps its zero.
struct Answers {
  Date currentDate;
  HealthProfile profile;
  double currentHeartRate;
};

Answers askQuestions(Input& in, Output& out);

// The empty line, the four figure lines and the advice that applies.
void writeReport(Output& out, const Answers& answers);

#endif
