#include "dialogue.h"

#include "print.h"
#include "scan.h"

namespace {

// Each scan stores only what it could read, as a formatted scan does.

void scanInt(Input& in, std::int32_t& field)
{
  if (const Scanned<std::int32_t> read = readInt(in); read.taken)
    field = read.value;
}

void scanDouble(Input& in, double& field)
{
  if (const Scanned<double> read = readDouble(in); read.taken)
    field = read.value;
}

// A word read stores nothing only at the end of input, where the field
// keeps its empty text: whether it read does not matter.
void scanWord(Input& in, char* field, std::size_t size)
{
  (void)readWord(in, field, size);
}

// Asked as year, month, day.
void scanDate(Input& in, Date& date)
{
  scanInt(in, date.year);
  scanInt(in, date.month);
  scanInt(in, date.day);
}

} // namespace

Answers askQuestions(Input& in, Output& out)
{
  Answers answers{};
  HealthProfile& profile = answers.profile;

  writeText(out, "Current Date (year month day): ");
  scanDate(in, answers.currentDate);
  writeText(out, "Creating a Health Profile\n");
  writeText(out, "Name (First and Last): ");
  scanWord(in, profile.firstName, sizeof profile.firstName);
  scanWord(in, profile.lastName, sizeof profile.lastName);
  writeText(out, "Gender ('Male' or 'Female'): ");
  scanWord(in, profile.gender, sizeof profile.gender);
  writeText(out, "Height (inches): ");
  scanDouble(in, profile.height);
  writeText(out, "Weight (pounds): ");
  scanDouble(in, profile.weight);
  writeText(out, "Birthdate (year month day): ");
  scanDate(in, profile.birthDate);
  writeText(out, "Do you have a family history of any heart problem? "
                 "(1-yes, 0-No): ");
  scanInt(in, profile.heartHistory);
  writeText(out, "Do you have a family history of issues in blood pressure? "
                 "(1-yes, 0-No): ");
  scanInt(in, profile.bloodPressureHistory);
  writeText(out, "Do you have a family history of cancer? (1-yes, 0-No): ");
  scanInt(in, profile.cancerHistory);
  writeText(out, "Current Heart Rate Reading: ");
  scanDouble(in, answers.currentHeartRate);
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

  if (physicianAdvised(figures, answers.profile, answers.currentHeartRate))
    writeText(out, "You are advised to visit a physician.\n");
  if (oncologistAdvised(figures, answers.profile))
    writeText(out, "You are advised to visit an oncologist.\n");
}
