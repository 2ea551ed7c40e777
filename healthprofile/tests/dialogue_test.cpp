/*
 * Runs the whole dialogue in memory and compares the prompts and report that come out byte for
 * byte. A Typed starts with the sample run's answers, so a case changes only those it is about,
 * and report builds the text expected for given figures and advice. converse passes one Output
 * through askQuestions and writeReport, and can hand back the stored answers for tests that look
 * at fields instead.
 */
#include "dialogue.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "rows.h"
#include "sample.h"

namespace {

// The answers of a whole run, by default those of the sample run.
struct Typed {
  std::string today = "2024 5 6";
  std::string name = "First Last";
  std::string gender = "Female";
  std::string height = "70";
  std::string weight = "180";
  std::string birth = "1990 7 15";
  std::string heart = "1";
  std::string pressure = "0";
  std::string cancer = "1";
  std::string reading = "150";
  std::string lineEnd = "\n";

  [[nodiscard]] std::string text() const
  {
    std::string all;
    // The order in which the program asks; an answer is known only by its place.
    for (const std::string* answer :
         {&today, &name, &gender, &height, &weight, &birth, &heart, &pressure,
          &cancer, &reading})
      all += *answer + lineEnd;
    return all;
  }
};

// Bits, so that kBoth is 1 | 2 = 3 and report can test each line of advice by itself.
enum Advice { kNone = 0, kPhysician = 1, kOncologist = 2, kBoth = 3 };

// The figures come as text, already rounded, so that nan, inf and the two decimals are under test
// too.
std::string report(const std::string& age, const std::string& bmi,
                   const std::string& max, const std::string& low,
                   const std::string& high, Advice advice)
{
  std::string text = "\nAge (years): " + age + "\nBMI: " + bmi +
                     "\nMaximum Heart Rate: " + max +
                     "\nTarget Heart Rate Range: " + low + " to " + high + "\n";
  if ((advice & kPhysician) != 0)
    text += "You are advised to visit a physician.\n";
  if ((advice & kOncologist) != 0)
    text += "You are advised to visit an oncologist.\n";
  return text;
}

const std::string& kSampleReport = sampleReport();

// Descriptor -1 keeps the output in its buffer, which drops what does not fit, so prompts and
// report together must stay within kOutputSize.
std::string converse(const std::string& typed, Answers* answers = nullptr)
{
  Output out = outputTo(-1);
  Input in = inputFromBytes(typed);
  const Answers given = askQuestions(in, out);
  writeReport(out, given);
  if (answers != nullptr)
    *answers = given;
  return {out.bytes, out.length};
}

TEST(Dialogue, SampleRunByteForByte)
{
  EXPECT_EQ(converse(sampleAnswers()), prompts() + sampleReport());
}

// Rows that change one field and still expect kSampleReport rest on this match.
TEST(Dialogue, TheSampleAnswersAreThoseTypedByDefault)
{
  EXPECT_EQ(Typed{}.text(), sampleAnswers());
}

struct RunCase {
  const char* name;
  std::string typed;
  std::string report;
};

void PrintTo(const RunCase& c, std::ostream* os)
{
  *os << c.name << " {typed " << shown(c.typed) << ", report "
      << shown(c.report) << "}";
}

class WholeRun : public testing::TestWithParam<RunCase> {};

// The prompts are the same in each row: a failed or missing answer does not cut the questions
// short.
TEST_P(WholeRun, EveryPromptThenTheReport)
{
  EXPECT_EQ(converse(GetParam().typed), prompts() + GetParam().report);
}

// With today's year 2024 and the later answers 0, the age is 2024 - 0, the maximum 220 - 2024 =
// -1804, the range 50% and 75% of that, and the BMI 0 / 0. A word typed for the height ends here
// too, since the answers after it no longer count.
const std::string kNoAnswersAfterToday =
    report("2024", "nan", "-1804.00", "-902.00", "-1353.00", kNone);

// The age is the difference of the years alone: 2024 - 1990 = 34, though the July birthday is
// still to come. The BMI is 703 * weight / height^2, and advice goes by the unrounded value:
// 174.23 at 70 gives 24.9967, shown as 25.00 but below the limit, while 112.48 at 56.24 gives 25
// and counts. The bounds belong to the range, so 72.5 brings no physician, but 72,5 is read as 72
// and does. Too large a year is held at 2147483647, and 1990 less is 2147481657.
INSTANTIATE_TEST_SUITE_P(
    Dialogue, WholeRun,
    testing::Values(
        RunCase{"AllOnOneLine", Typed{.lineEnd = " "}.text(), kSampleReport},
        RunCase{"CarriageReturnLineEnds", Typed{.lineEnd = "\r\n"}.text(),
                kSampleReport},
        RunCase{"TabsVerticalTabsAndFormFeeds",
                Typed{.lineEnd = "\t\v\f"}.text(), kSampleReport},
        // The third word answers the gender's prompt before it is shown;
        // the empty line typed for the gender is white space.
        RunCase{"ThreeWordNameGivesTheGender",
                Typed{.name = "First Middle Last", .gender = ""}.text(),
                kSampleReport},
        RunCase{"HyphenatedDate", Typed{.today = "2024-05-06"}.text(),
                kSampleReport},
        RunCase{"OverlongFirstName",
                Typed{.name = std::string(200, 'F') + " Last"}.text(),
                kSampleReport},
        RunCase{"OverlongGender",
                Typed{.gender = std::string(5000, 'g')}.text(), kSampleReport},
        RunCase{"LeadingZeros",
                Typed{.height = std::string(1000, '0') + "70"}.text(),
                kSampleReport},
        RunCase{"ZeroBytesInTheName",
                Typed{.name = std::string("Fi\0rst La\0st", 12)}.text(),
                kSampleReport},
        RunCase{"WordForTheHeight", Typed{.height = "tall"}.text(),
                kNoAnswersAfterToday},
        RunCase{"InputEndsAfterToday", "2024 5 6", kNoAnswersAfterToday},
        RunCase{"EmptyInput", "",
                report("0", "nan", "220.00", "110.00", "165.00", kNone)},
        RunCase{
            "DecimalPointReading",
            Typed{.birth = "1949 1 1", .reading = "72.5"}.text(),
            report("75", "25.82", "145.00", "72.50", "108.75", kOncologist)},
        RunCase{"DecimalCommaReading",
                Typed{.birth = "1949 1 1", .reading = "72,5"}.text(),
                report("75", "25.82", "145.00", "72.50", "108.75", kBoth)},
        RunCase{"ExponentWithoutDigitsForTheHeight",
                Typed{.height = "1e"}.text(),
                report("34", "inf", "186.00", "93.00", "139.50", kBoth)},
        RunCase{"NegativeHeight", Typed{.height = "-70"}.text(), kSampleReport},
        RunCase{"ZeroHeightAndWeight",
                Typed{.height = "0", .weight = "0"}.text(),
                report("34", "nan", "186.00", "93.00", "139.50", kPhysician)},
        RunCase{"ZeroHeightNegativeWeight",
                Typed{.height = "0", .weight = "-180"}.text(),
                report("34", "-inf", "186.00", "93.00", "139.50", kPhysician)},
        RunCase{"BmiExactly25",
                Typed{.height = "56.24", .weight = "112.48"}.text(),
                report("34", "25.00", "186.00", "93.00", "139.50", kBoth)},
        RunCase{"BmiShownAs25ButBelow",
                Typed{.weight = "174.23", .reading = "100"}.text(),
                report("34", "25.00", "186.00", "93.00", "139.50", kNone)},
        RunCase{"BmiHalfwayRoundsToEven",
                Typed{.height = "76", .weight = "190"}.text(),
                report("34", "23.12", "186.00", "93.00", "139.50", kPhysician)},
        RunCase{"HistoryAnswersTwoAndMinusOne",
                Typed{.heart = "0", .pressure = "2", .cancer = "-1"}.text(),
                kSampleReport},
        RunCase{
            "ReadingOnTheUpperBound", Typed{.reading = "139.5"}.text(),
            report("34", "25.82", "186.00", "93.00", "139.50", kOncologist)},
        RunCase{"Age220", Typed{.birth = "1804 1 1", .reading = "0"}.text(),
                report("220", "25.82", "0.00", "0.00", "0.00", kOncologist)},
        RunCase{"Age240", Typed{.birth = "1784 1 1", .reading = "-12"}.text(),
                report("240", "25.82", "-20.00", "-10.00", "-15.00", kBoth)},
        RunCase{
            "BirthAfterToday",
            Typed{.today = "2020 1 1", .birth = "2030 1 1"}.text(),
            report("-10", "25.82", "230.00", "115.00", "172.50", kOncologist)},
        RunCase{"YearBeyondTheIntegerRange",
                Typed{.today = "99999999999 5 6"}.text(),
                report("2147481657", "25.82", "-2147481437.00",
                       "-1073740718.50", "-1610611077.75", kBoth)}),
    rowName<RunCase>);

// Lovelace takes the gender's place, so Female meets the height's prompt, cannot be read as a
// number and leaves 0.
TEST(Dialogue, ThreeWordNameFillsTheGenderAtOnce)
{
  Answers answers{};
  converse(Typed{.name = "Ada King Lovelace", .gender = "Female"}.text(),
           &answers);
  EXPECT_STREQ(answers.profile.firstName, "Ada");
  EXPECT_STREQ(answers.profile.lastName, "King");
  EXPECT_STREQ(answers.profile.gender, "Lovelace");
  // Every answer after it moves up by one.
  EXPECT_EQ(answers.profile.height, 0.0);
}

// Of 60 letters 49 are kept. The rest must be consumed with the word, or they would answer the
// next prompt; the height of 70 shows that they were.
TEST(Dialogue, OverlongWordsKeepWhatFits)
{
  Answers answers{};
  converse(Typed{.name = std::string(60, 'a') + " " + std::string(60, 'b'),
                 .gender = "Femaleeeeeeeeeeeeeee"}
               .text(),
           &answers);
  EXPECT_EQ(std::string(answers.profile.firstName), std::string(49, 'a'));
  EXPECT_EQ(std::string(answers.profile.lastName), std::string(49, 'b'));
  EXPECT_EQ(std::string(answers.profile.gender), "Femaleeeeee");
  EXPECT_EQ(answers.profile.height, 70.0);
}

// A hyphen is read as the sign of the number after it, so 2024-05-06 gives 2024, -5 and -6, stored
// as they are.
TEST(Dialogue, DatesAreTypedYearFirst)
{
  Answers answers{};
  converse(Typed{.today = "2024-05-06", .birth = "1990 7 15"}.text(), &answers);
  EXPECT_EQ(answers.currentDate.year, 2024);
  EXPECT_EQ(answers.currentDate.month, -5);
  EXPECT_EQ(answers.currentDate.day, -6);
  EXPECT_EQ(answers.profile.birthDate.year, 1990);
  EXPECT_EQ(answers.profile.birthDate.month, 7);
  EXPECT_EQ(answers.profile.birthDate.day, 15);
}

} // namespace
