/*
 * Runs the dialogue in two steps: askQuestions fills an Answers from the input, and writeReport
 * works out the figures from it and prints them with the advice. The reads share one stream of
 * white-space-separated answers, so line ends do not tie an answer to its prompt. Neither step
 * flushes at its end; text still buffered is left to the caller.
 */
#include "dialogue.h"

#include "print.h"
#include "scan.h"

namespace {

// Asked as year, month, day.
void readDate(Input& in, Date& date)
{
  // A read that fails leaves the offending text for the next one. From "2024 May 5" the year is
  // 2024, month and day stay 0, and "May" and "5" become the first and last name.
  readInt(in, date.year);
  readInt(in, date.month);
  readInt(in, date.day);
}

} // namespace

// Whether a read succeeded does not matter: each stores only what it could
// read, as a formatted scan does, so a field whose answer could not be read
// keeps its zero, and a text field its empty text.
Answers askQuestions(Input& in, Output& out)
{
  // The braces zero every field, which is what an unanswered question leaves behind.
  Answers answers{};
  HealthProfile& profile = answers.profile;

  writeText(out, "Current Date (year month day): ");
  readDate(in, answers.currentDate);
  writeText(out, "Creating a Health Profile\n");
  writeText(out, "Name (First and Last): ");
  // Exactly two words are taken: a third name would be read as the gender, and a single one makes
  // the next answer the last name.
  readWord(in, profile.firstName, sizeof profile.firstName);
  readWord(in, profile.lastName, sizeof profile.lastName);
  writeText(out, "Gender ('Male' or 'Female'): ");
  readWord(in, profile.gender, sizeof profile.gender);
  writeText(out, "Height (inches): ");
  readDouble(in, profile.height);
  writeText(out, "Weight (pounds): ");
  readDouble(in, profile.weight);
  writeText(out, "Birthdate (year month day): ");
  readDate(in, profile.birthDate);
  writeText(out, "Do you have a family history of any heart problem? "
                 "(1-yes, 0-No): ");
  readInt(in, profile.heartHistory);
  writeText(out, "Do you have a family history of issues in blood pressure? "
                 "(1-yes, 0-No): ");
  readInt(in, profile.bloodPressureHistory);
  writeText(out, "Do you have a family history of cancer? (1-yes, 0-No): ");
  readInt(in, profile.cancerHistory);
  writeText(out, "Current Heart Rate Reading: ");
  readDouble(in, answers.currentHeartRate);
  return answers;
}

void writeReport(Output& out, const Answers& answers)
{
  const HealthFigures figures =
      computeFigures(answers.currentDate, answers.profile);

  writeText(out, "\nAge (years): ");
  writeInt(out, figures.age);
  writeText(out, "\nBMI: ");
  writeFixed2(out, figures.bmi);
  writeText(out, "\nMaximum Heart Rate: ");
  writeFixed2(out, figures.maxHeartRate);
  writeText(out, "\nTarget Heart Rate Range: ");
  writeFixed2(out, figures.targetHeartRateLow);
  writeText(out, " to ");
  writeFixed2(out, figures.targetHeartRateHigh);
  writeText(out, "\n");

  // The two tests are independent, so both lines, one or neither may follow the figures.
  if (physicianAdvised(figures, answers.profile, answers.currentHeartRate))
    writeText(out, "You are advised to visit a physician.\n");
  if (oncologistAdvised(figures, answers.profile))
    writeText(out, "You are advised to visit an oncologist.\n");
}
