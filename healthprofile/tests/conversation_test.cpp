// The built program, driven as a person at a terminal or a script would
// drive it, with an eye on what each run leaves behind: in the terminal's
// queue, in a file's offset, for whoever reads next.
#include "conversation.h"

#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "descriptors.h"
#include "rows.h"
#include "sample.h"

namespace {

constexpr int kPatienceMs = 10000;
constexpr int kQuietMs = 30;

// One run on input, its output heard through a pipe; gives the output.
std::string runOn(int input)
{
  int output[2];
  EXPECT_EQ(closeOnExecPipe(output), 0);
  Conversation talk = startWith(PROGRAM_PATH, input, output[1], output[0]);
  close(output[1]);
  EXPECT_EQ(awaitExit(talk, kPatienceMs), 0);
  hangUp(talk);
  return talk.heard;
}

TEST(Conversation, EveryPromptComesBeforeItsAnswerIsTyped)
{
  const std::vector<std::string> turns = promptTurns();
  const std::vector<std::string> answers = answerLines();
  ASSERT_EQ(turns.size(), answers.size());
  Conversation talk = startConversation(PROGRAM_PATH);
  ASSERT_GT(talk.pid, 0);
  std::string expected;
  for (std::size_t i = 0; i < turns.size(); ++i) {
    expected += turns[i];
    ASSERT_TRUE(awaitOutput(talk, turns[i], kPatienceMs))
        << "waiting for: " << turns[i] << "\nheard: " << talk.heard;
    EXPECT_EQ(talk.heard, expected);
    say(talk, answers[i]);
  }
  EXPECT_EQ(awaitExit(talk, kPatienceMs), 0);
  EXPECT_EQ(talk.heard, prompts() + sampleReport());
  hangUp(talk);
}

TEST(Conversation, WaitsAfterAPromptUntilTheAnswerComes)
{
  Conversation talk = startConversation(PROGRAM_PATH);
  ASSERT_GT(talk.pid, 0);
  ASSERT_TRUE(
      awaitOutput(talk, "Current Date (year month day): ", kPatienceMs));
  // Only part of the date: the program waits for the rest.
  say(talk, "2024 5");
  EXPECT_TRUE(staysQuiet(talk, 200));
  say(talk, " 6\n");
  EXPECT_TRUE(awaitOutput(talk, "Name (First and Last): ", kPatienceMs));
  say(talk, "First Last Female 70 180 1990 7 15 1 0 1 150\n");
  EXPECT_EQ(awaitExit(talk, kPatienceMs), 0);
  EXPECT_TRUE(talk.heard.ends_with(sampleReport()));
  hangUp(talk);
}

TEST(Conversation, InputClosedAtOnceStillGivesTheWholeReport)
{
  Conversation talk = startConversation(PROGRAM_PATH);
  ASSERT_GT(talk.pid, 0);
  EXPECT_EQ(awaitExit(talk, kPatienceMs), 0);
  EXPECT_TRUE(talk.heard.starts_with(prompts()));
  EXPECT_TRUE(
      talk.heard.ends_with("Target Heart Rate Range: 110.00 to 165.00\n"));
  hangUp(talk);
}

// --- what a run leaves for the next reader ---------------------------------

struct TypedCase {
  const char* name;
  std::string typed;  // all at once, then a line for the shell
  std::string report; // how the screen ends
};

void PrintTo(const TypedCase& c, std::ostream* os)
{
  *os << c.name << " {typed " << shown(c.typed) << "}";
}

class AtATerminal : public testing::TestWithParam<TypedCase> {
protected:
  void SetUp() override
  {
    if (const std::string why = whyNoTerminal(); !why.empty())
      GTEST_SKIP() << why;
  }
};

// Each answer's line is taken whole, and the input ends where the typing
// ends it, without a wait for another line: the line typed after the last
// answer stays for the shell.
TEST_P(AtATerminal, EndsWithoutWaitingAndLeavesTheNextLine)
{
  const TypedCase& c = GetParam();
  Conversation talk = startOnTerminal(PROGRAM_PATH);
  ASSERT_GT(talk.pid, 0);
  say(talk, c.typed + "echo next\n");
  EXPECT_EQ(awaitExit(talk, kPatienceMs), 0) << "hung on: " << screen(talk);
  EXPECT_TRUE(screen(talk).ends_with(c.report)) << screen(talk);
  EXPECT_EQ(leftOnTerminal(talk, kQuietMs), "echo next\n");
  hangUp(talk);
}

// The sample's answers, the reading's line ended by what follows it.
std::string sampleEndedBy(const std::string& end)
{
  return sampleAnswers().substr(0, sampleAnswers().size() - 1) + end;
}

INSTANTIATE_TEST_SUITE_P(
    Conversation, AtATerminal,
    testing::Values(
        TypedCase{"EnterAfterTheLastAnswer", sampleAnswers(), sampleReport()},
        // Ctrl-D at the start of a line ends the input.
        TypedCase{"CtrlDAtAPrompt", "2024 5 6\n\x04",
                  "\nAge (years): 2024\nBMI: nan\nMaximum Heart Rate: "
                  "-1804.00\nTarget Heart Rate Range: -902.00 to -1353.00\n"},
        // Ctrl-D inside a line sends what was typed: after a blank the
        // reading is whole, and the line is not read on.
        TypedCase{"ABlankAndCtrlDAfterTheLastAnswer", sampleEndedBy(" \x04"),
                  sampleReport()},
        // Without the blank the reading may go on, as with the C
        // library, until a second Ctrl-D ends the input.
        TypedCase{"CtrlDTwiceAfterTheLastAnswer", sampleEndedBy("\x04\x04"),
                  sampleReport()}),
    rowName<TypedCase>);

TEST(Conversation, TwoRunsOnOneFileEachTakeTheirOwnAnswers)
{
  const std::string second = "2024 1 1 Second Person Male 60 100 "
                             "2000 1 1 0 0 0 80\n";
  const int file = fileHolding(sampleAnswers() + second);
  EXPECT_EQ(runOn(file), prompts() + sampleReport());
  EXPECT_EQ(runOn(file), prompts() +
                             "\nAge (years): 24\nBMI: 19.53\n"
                             "Maximum Heart Rate: 196.00\n"
                             "Target Heart Rate Range: 98.00 to 147.00\n");
  close(file);
}

TEST(Conversation, AFileIsLeftRightAfterTheLastAnswer)
{
  const int file = fileHolding(sampleAnswers() + "next line\n");
  runOn(file);
  EXPECT_EQ(drained(file), "\nnext line\n");
  close(file);
}

TEST(Conversation, AFileCutInANumberLeavesNothingTheNumberTook)
{
  std::string cut = sampleAnswers();
  cut.resize(cut.size() - 2); // "...\n15"
  const int file = fileHolding(cut);
  const std::string heard = runOn(file);
  // A reading of 15 is as far outside the range as one of 150.
  EXPECT_EQ(heard, prompts() + sampleReport());
  EXPECT_EQ(lseek(file, 0, SEEK_CUR), static_cast<off_t>(cut.size()));
  close(file);
}

// --- descriptors in odd states -----------------------------------------------

// Standard input a terminal nobody types at: once the reader of the output
// has gone, the run must not wait for anything.
TEST(Conversation, AReaderGoneAfterTheFirstPromptEndsTheRunAtOnce)
{
  if (const std::string why = whyNoTerminal(); !why.empty())
    GTEST_SKIP() << why;
  int output[2];
  ASSERT_EQ(closeOnExecPipe(output), 0);
  Conversation talk = startOnTerminal(PROGRAM_PATH, output[1]);
  close(output[1]);
  ASSERT_GT(talk.pid, 0);
  const std::string first = "Current Date (year month day): ";
  std::string seen(first.size(), '\0');
  ASSERT_EQ(read(output[0], seen.data(), seen.size()),
            static_cast<ssize_t>(seen.size()));
  EXPECT_EQ(seen, first);
  close(output[0]);
  say(talk, "2024 5 6\n");
  EXPECT_EQ(awaitExit(talk, 2000), 0);
  EXPECT_EQ(leftOnTerminal(talk, kQuietMs), "");
  hangUp(talk);
}

TEST(Conversation, AReaderGoneBeforeTheFirstPromptEndsTheRunAtOnce)
{
  if (const std::string why = whyNoTerminal(); !why.empty())
    GTEST_SKIP() << why;
  EXPECT_EQ(exitWithoutAReader(PROGRAM_PATH, 2000), 0);
}

TEST(Conversation, ANonBlockingOutputIntoANearlyFullPipeGetsEveryByte)
{
  const int input = pipeHolding(sampleAnswers());
  const ThroughAFullPipe run =
      runThroughAFullPipe(PROGRAM_PATH, input, kPatienceMs);
  close(input);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.heard, run.before + prompts() + sampleReport());
  if (const std::string why = whyNoProcessStates(); !why.empty())
    GTEST_SKIP() << why << ", so the wait for space in the pipe goes unseen";
  EXPECT_TRUE(run.seenWaiting) << "never seen asleep on the full pipe";
}

// Each answer is sent only once its prompt has come, and the input stays
// open to the end: the program must wake for each answer as it comes.
TEST(Conversation, ANonBlockingInputWaitsForAnswersSentLate)
{
  constexpr int kPromptMs = 5000;
  const std::vector<std::string> turns = promptTurns();
  const std::vector<std::string> answers = answerLines();
  Conversation talk = startWithNonBlockingInput(PROGRAM_PATH);
  ASSERT_GT(talk.pid, 0);
  for (std::size_t i = 0; i < turns.size(); ++i) {
    ASSERT_TRUE(awaitOutput(talk, turns[i], kPromptMs))
        << "waiting for: " << turns[i] << "\nheard: " << talk.heard;
    usleep(2000);
    say(talk, answers[i]);
  }
  EXPECT_TRUE(awaitOutput(talk, sampleReport(), kPromptMs)) << talk.heard;
  EXPECT_EQ(awaitExit(talk, kPatienceMs), 0);
  EXPECT_EQ(talk.heard, prompts() + sampleReport());
  hangUp(talk);
}

// Each message of a packet socket comes in a read of its own.
TEST(Conversation, OneByteAReadGivesTheSameRun)
{
  if (const std::string why = whyNoPacketSockets(); !why.empty())
    GTEST_SKIP() << why;
  int ends[2];
  bytesOneAPacket(sampleAnswers(), ends);
  ASSERT_GE(ends[1], 0);
  EXPECT_EQ(runOn(ends[1]), prompts() + sampleReport());
  close(ends[0]);
  close(ends[1]);
}

} // namespace
