// The dialogue read through windows of every small size: a refill may come
// inside a number, a sign, an exponent, a word or a run of white space, and
// must change nothing. Each input is read from a file descriptor into
// storage of the window's size, and what the run wrote and stored is
// compared with a run on the whole text.
#include <cstddef>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "answers_text.h"
#include "descriptors.h"
#include "dialogue.h"
#include "rows.h"
#include "sample.h"
#include "scripted_system.h"

namespace {

// What a run wrote, then every answer it stored.
std::string heard(Output& out, const Answers& a)
{
  return std::string(out.bytes, out.length) + "|" + answersText(a);
}

std::string wholeRun(const std::string& typed)
{
  Output out = outputTo(-1);
  Input in = inputFromBytes(typed);
  const Answers answers = askQuestions(in, out);
  writeReport(out, answers);
  return heard(out, answers);
}

// The run with input read window bytes at a time from a file.
std::string runThroughWindow(const std::string& typed, std::size_t window)
{
  const int fd = fileHolding(typed);
  std::vector<unsigned char> storage(window);
  Output out = outputTo(-1);
  Input in = inputFrom(fd, storage.data(), storage.size(), nullptr);
  const Answers answers = askQuestions(in, out);
  writeReport(out, answers);
  close(fd);
  return heard(out, answers);
}

std::string zeros(std::size_t n) { return std::string(n, '0'); }

// 1 + 2^-53, halfway between 1 and the next double: ties go to 1, and any
// nonzero digit after it, however far, rounds up.
const std::string kHalfway =
    "1.00000000000000011102230246251565404236316680908203125";

struct WindowCase {
  const char* name;
  std::string typed;
  bool sampleReport; // the answers are the sample's, written otherwise
};

void PrintTo(const WindowCase& c, std::ostream* os)
{
  *os << c.name << " {typed " << shown(c.typed) << "}";
}

std::string blanks(std::size_t n)
{
  std::string run;
  for (std::size_t i = 0; i < n; ++i)
    run += " \t\n\v\f\r"[i % 6];
  return run;
}

std::vector<WindowCase> windowCases()
{
  const std::string rest = " 1990 7 15 1 0 1 150\n";
  return {
      {"Sample", sampleAnswers(), true},
      {"LongNumbersWithZerosOnEitherSide",
       zeros(900) + "2024 +5 0006\nFirst Last\nFemale\n+" + zeros(850) + "7" +
           zeros(1001) + "e-1000\n180." + zeros(900) + "\n1990 07 15\n1 0 1\n" +
           "1.5" + zeros(900) + "e+2\n",
       true},
      {"LongFractions",
       "2024 5 6 First Last Female 0." + zeros(900) + "7e902 0." + zeros(900) +
           "18E903" + rest,
       true},
      {"NonzeroDigitsDroppedAfterThePoint",
       "2024 5 6 First Last Female 70." + zeros(900) + "1 179." +
           std::string(900, '9') + rest,
       true},
      {"DroppedDigitsFollowedByPointAndExponent",
       "2024 5 6 First Last Female 7" + zeros(900) + "3.000e-900 18" +
           zeros(800) + "1.0e-800" + rest,
       true},
      {"HalfwayCases",
       "2024 5 6 First Last Female " + kHalfway + zeros(800) + "1 -" +
           kHalfway + zeros(900) + " " + kHalfway.substr(0, 1) +
           kHalfway.substr(2) + zeros(800) + "1.000e-854" + rest,
       false},
      {"SignsAndExponentsEverywhere",
       "+2024 -5 +6 First Last Female +7.0e+1 +.18E+3 +1990 +7 +15 +1 -0 +1 "
       "+1500e-1\n",
       true},
      {"LongIntegers",
       zeros(3000) + "2024 5 6 First Last Female 70 180 " +
           std::string(900, '9') + " -" + zeros(900) + "7 15 1 0 1 150\n",
       false},
      {"NumbersBegunButNotWhole",
       "2024 5 6 First Last Female 1e+x 180 -.e 1990 7 15 1 0 1 150\n", false},
      {"LongNamesAndWhiteSpaceRuns",
       blanks(3000) + "2024" + blanks(2000) + "5 6" + blanks(5000) +
           std::string(5000, 'F') + blanks(100) + std::string(3000, 'L') +
           blanks(7) + std::string(2000, 'g') + blanks(4097) +
           "70 180 1990 7 15 1 0 1 150" + blanks(3000),
       false},
  };
}

// Every size up to a little past the longest token that crosses a
// boundary at each of its bytes, and a few larger ones.
std::vector<std::size_t> windowSizes()
{
  std::vector<std::size_t> sizes;
  for (std::size_t n = 1; n <= 17; ++n)
    sizes.push_back(n);
  for (const std::size_t n : {31U, 64U, 509U, 800U, 801U, 4096U})
    sizes.push_back(n);
  return sizes;
}

class EveryWindow : public ScriptedSystemTest,
                    public testing::WithParamInterface<WindowCase> {};

TEST_P(EveryWindow, GivesWhatTheWholeTextGives)
{
  const WindowCase& c = GetParam();
  const std::string whole = wholeRun(c.typed);
  if (c.sampleReport) {
    EXPECT_EQ(whole.substr(0, whole.find('|')), prompts() + sampleReport());
  }
  for (const std::size_t window : windowSizes())
    EXPECT_EQ(runThroughWindow(c.typed, window), whole)
        << "through a window of " << window << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Dialogue, EveryWindow,
                         testing::ValuesIn(windowCases()), rowName<WindowCase>);

} // namespace
