// The built program, driven as a person at a terminal or a script would
// drive it, with an eye on what each run leaves behind: in the terminal's
// queue, in a pipe, for whoever reads next.
#include "conversation.h"

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "descriptors.h"
#include "rows.h"

namespace {

constexpr int kPatienceMs = 10000;
constexpr int kQuietMs = 30;

std::string dialogue(const std::string& shown)
{
  return "Enter 4 characters: " + shown;
}

const std::string kAbcd = "'a' in binary: 1100001\n"
                          "'b' in binary: 1100010\n"
                          "'c' in binary: 1100011\n"
                          "'d' in binary: 1100100\n"
                          "Packing...\n"
                          "1100001011000100110001101100100\n";

TEST(Conversation, PromptComesBeforeTheCharactersAreTyped)
{
  Conversation talk = startConversation(PROGRAM_PATH);
  ASSERT_GT(talk.pid, 0);
  ASSERT_TRUE(awaitOutput(talk, "Enter 4 characters: ", kPatienceMs))
      << talk.heard;
  EXPECT_EQ(talk.heard, "Enter 4 characters: ");
  say(talk, "ab");
  EXPECT_TRUE(staysQuiet(talk, 200)) << "answered before four characters";
  say(talk, "cd\n");
  EXPECT_EQ(awaitExit(talk, kPatienceMs), 0);
  EXPECT_EQ(talk.heard, dialogue(kAbcd));
  hangUp(talk);
}

// --- at a terminal ---------------------------------------------------------

struct TypedCase {
  const char* name;
  bool aheadOfThePrompt;
  std::vector<std::string> lines; // typed one after another
  std::string packed;             // the last line of the dialogue
};

void PrintTo(const TypedCase& c, std::ostream* os)
{
  *os << c.name << " {" << (c.aheadOfThePrompt ? "ahead of the prompt, " : "");
  for (const std::string& line : c.lines)
    *os << "typed " << shown(line) << ", ";
  *os << "packed " << shown(c.packed) << "}";
}

// Why the lines may not all be kept whole by this system's terminal;
// empty when they are. Where its figure is not known, every terminal
// keeps the lines POSIX asks for.
std::string whyNotKeptWhole(const std::vector<std::string>& lines)
{
  const std::size_t kept = terminalLineSize();
  const std::size_t sure = kept == 0 ? _POSIX_MAX_CANON : kept;
  for (const std::string& line : lines) {
    if (line.size() > sure)
      return "a line of " + std::to_string(line.size()) +
             " bytes, longer than this system's terminal is known to keep (" +
             std::to_string(sure) + " bytes)";
  }
  return {};
}

class AtATerminal : public testing::TestWithParam<TypedCase> {
protected:
  void SetUp() override
  {
    if (const std::string why = whyNoTerminal(); !why.empty())
      GTEST_SKIP() << why;
    if (const std::string why = whyNotKeptWhole(GetParam().lines); !why.empty())
      GTEST_SKIP() << why;
  }
};

// The line that held the fourth character is taken whole, so nothing typed
// is left for the shell to run; and once the fourth character has come,
// nothing more is read, so the run ends without waiting for another line.
TEST_P(AtATerminal, LeavesNothingTypedForTheShell)
{
  const TypedCase& c = GetParam();
  Conversation talk = startOnTerminal(PROGRAM_PATH);
  ASSERT_GT(talk.pid, 0);
  if (!c.aheadOfThePrompt) {
    ASSERT_TRUE(awaitOutput(talk, "Enter 4 characters: ", kPatienceMs));
  }
  for (const std::string& line : c.lines)
    say(talk, line);
  EXPECT_EQ(awaitExit(talk, kPatienceMs), 0) << "hung on: " << screen(talk);
  EXPECT_TRUE(screen(talk).ends_with("Packing...\n" + c.packed + "\n"))
      << screen(talk);
  EXPECT_EQ(leftOnTerminal(talk, kQuietMs), "");
  hangUp(talk);
}

const std::string kAbcdPacked = "1100001011000100110001101100100";
const std::string kAbNewlineC = "1100001011000100000101001100011";
// n x typed, then Ctrl-D: a read of n bytes without a line feed.
std::string xThenEndOfFile(std::size_t n)
{
  return std::string(n, 'x') + "\x04";
}

// As long a line of x as this system's terminal keeps, its line feed
// included; where that is not known, as long as Linux's.
const std::string kLongestLine =
    std::string((terminalLineSize() == 0 ? 4096 : terminalLineSize()) - 1,
                'x') +
    "\n";

INSTANTIATE_TEST_SUITE_P(
    Conversation, AtATerminal,
    testing::Values(
        TypedCase{"FourAndEnter", false, {"abcd\n"}, kAbcdPacked},
        TypedCase{"SixAndEnter", false, {"abcdef\n"}, kAbcdPacked},
        TypedCase{"ShortLineThenAnother", false, {"ab\n", "c\n"}, kAbNewlineC},
        TypedCase{"LineOf4000",
                  false,
                  {std::string(4000, 'x') + "\n"},
                  "1111000011110000111100001111000"},
        // The longest line the terminal keeps, read whole.
        TypedCase{"TheLongestLineKept",
                  false,
                  {kLongestLine},
                  "1111000011110000111100001111000"},
        TypedCase{"ThreeAndEnter",
                  false,
                  {"abc\n"},
                  "1100001011000100110001100001010"},
        TypedCase{"TypedAheadOfThePrompt", true, {"ab\ncd\n"}, kAbNewlineC},
        TypedCase{"EndOfFileMidLine", false, {"ab\x04", "cd\n"}, kAbcdPacked},
        TypedCase{"LineEndedByEndOfFile", false, {"abcd\x04"}, kAbcdPacked},
        // Reads short of the buffer, however long, end the line: nothing
        // more is read.
        TypedCase{"LineOf1024EndedByEndOfFile",
                  false,
                  {xThenEndOfFile(1024)},
                  "1111000011110000111100001111000"},
        TypedCase{"LineOf2048EndedByEndOfFile",
                  false,
                  {xThenEndOfFile(2048)},
                  "1111000011110000111100001111000"},
        TypedCase{"LineOf3072EndedByEndOfFile",
                  false,
                  {xThenEndOfFile(3072)},
                  "1111000011110000111100001111000"},
        // Ctrl-V Ctrl-Z types the byte 0x1A: a character here, where only
        // a Windows console ends the input at it.
        TypedCase{"CtrlZAtTheStartOfALine",
                  false,
                  {"\x16\x1a"
                   "bcd\n"},
                  "11010011000100110001101100100"}),
    rowName<TypedCase>);

// --- descriptors in odd states -----------------------------------------------

TEST(Conversation, AReaderGoneBeforeThePromptEndsTheRunAtOnce)
{
  if (const std::string why = whyNoTerminal(); !why.empty())
    GTEST_SKIP() << why;
  EXPECT_EQ(exitWithoutAReader(PROGRAM_PATH, 2000), 0);
}

TEST(Conversation, ANonBlockingOutputIntoANearlyFullPipeGetsEveryByte)
{
  const int input = pipeHolding("abcd\n");
  const ThroughAFullPipe run =
      runThroughAFullPipe(PROGRAM_PATH, input, kPatienceMs);
  close(input);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.heard, run.before + dialogue(kAbcd));
  if (const std::string why = whyNoProcessStates(); !why.empty())
    GTEST_SKIP() << why << ", so the wait for space in the pipe goes unseen";
  EXPECT_TRUE(run.seenWaiting) << "never seen asleep on the full pipe";
}

// The input stays open until the dialogue has come: the program must wake
// for each character as it comes.
TEST(Conversation, ANonBlockingInputWaitsForCharactersSentLate)
{
  Conversation talk = startWithNonBlockingInput(PROGRAM_PATH);
  ASSERT_GT(talk.pid, 0);
  ASSERT_TRUE(awaitOutput(talk, "Enter 4 characters: ", kPatienceMs));
  usleep(20000);
  say(talk, "ab");
  usleep(5000);
  say(talk, "cd\n");
  EXPECT_TRUE(awaitOutput(talk, kAbcd, 5000)) << talk.heard;
  EXPECT_EQ(awaitExit(talk, kPatienceMs), 0);
  EXPECT_EQ(talk.heard, dialogue(kAbcd));
  hangUp(talk);
}

// Each message of a packet socket comes in a read of its own: four reads
// of one byte, and what follows stays where it was.
TEST(Conversation, OneByteAReadTakesFourAndLeavesTheRest)
{
  if (const std::string why = whyNoPacketSockets(); !why.empty())
    GTEST_SKIP() << why;
  int ends[2];
  bytesOneAPacket("abcdef\n", ends);
  ASSERT_GE(ends[1], 0);
  int output[2];
  ASSERT_EQ(closeOnExecPipe(output), 0);
  Conversation talk = startWith(PROGRAM_PATH, ends[1], output[1], output[0]);
  close(output[1]);
  EXPECT_EQ(awaitExit(talk, kPatienceMs), 0);
  EXPECT_EQ(talk.heard, dialogue(kAbcd));
  EXPECT_EQ(drained(ends[1]), "ef\n");
  close(ends[0]);
  close(ends[1]);
  hangUp(talk);
}

} // namespace
