// Reading a terminal and a Windows console, whose reads give a line each:
// once the last answer is taken, the rest of its line is read and dropped
// however many reads it takes, and nothing after the line is read. From
// anything else what was read ahead is left as it is. The reads are
// scripted, a line or a part of one each, into a buffer of 8 bytes, and
// the scripted system says what the descriptor is.
#include "stream.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rows.h"
#include "scan.h"
#include "scripted_system.h"
#include "taken.h"

namespace {

// Never opened: every read of it here is scripted.
constexpr int kScripted = 999;

enum class Plays : unsigned char { kTerminal, kConsole, kPipe };

struct LastLineCase {
  const char* name;
  Plays plays;
  std::vector<std::string> reads; // what each read gives
  std::size_t readsLeft;          // of the reads, those never made
  bool eof;                       // whether input has ended after it
};

void PrintTo(const LastLineCase& c, std::ostream* os)
{
  *os << c.name << " {" << c.reads.size() << " reads, " << c.readsLeft
      << " left}";
}

class TheLastLine : public ScriptedSystemTest,
                    public testing::WithParamInterface<LastLineCase> {};

// Each row's last answer is the reading, 150.
TEST_P(TheLastLine, IsDroppedThroughItsLineFeedAndNoFurther)
{
  const LastLineCase& c = GetParam();
  if (c.plays == Plays::kTerminal)
    systemScript.terminal = kScripted;
  if (c.plays == Plays::kConsole)
    systemScript.console = kScripted;
  systemScript.reads.assign(c.reads.begin(), c.reads.end());
  unsigned char buffer[8];
  Input in = inputFrom(kScripted, buffer, sizeof buffer, nullptr);
  EXPECT_EQ(taken(readDouble, in), std::optional<double>(150));
  finishInput(in);
  EXPECT_EQ(systemScript.reads.size(), c.readsLeft);
  EXPECT_EQ(in.eof, c.eof);
}

INSTANTIATE_TEST_SUITE_P(
    Stream, TheLastLine,
    testing::Values(
        LastLineCase{"OverThreeReadsAtATerminal",
                     Plays::kTerminal,
                     {"150     ", "        ", "  x\n", "next\n"},
                     1,
                     false},
        // What cmd would run, were it left.
        LastLineCase{
            "OverFourReadsAtAConsole",
            Plays::kConsole,
            {"150     ", "        ", "&echo LE", "^AK\r\n", "next\r\n"},
            1,
            false},
        // A line the length of the buffer, its line feed last, is whole.
        LastLineCase{"ALineThatFillsTheBufferExactly",
                     Plays::kTerminal,
                     {"150    \n", "next\n"},
                     1,
                     false},
        // A read that does not fill the buffer ends the line, as Ctrl-D
        // typed after a blank gives at a terminal.
        LastLineCase{"AShortReadWithoutALineFeed",
                     Plays::kTerminal,
                     {"150 ", "next\n"},
                     1,
                     false},
        // 150 then Ctrl-D at the start of a line: the number's end is
        // sought, input ends, and nothing more is read.
        LastLineCase{"TheEndAfterTheAnswer",
                     Plays::kTerminal,
                     {"150", "", "next\n"},
                     1,
                     true},
        LastLineCase{"TheEndInsideTheLine",
                     Plays::kConsole,
                     {"150     ", "", "next\r\n"},
                     1,
                     true},
        // A part of a long line that begins with Ctrl-Z is inside the line.
        LastLineCase{"CtrlZInsideTheLineAtAConsole",
                     Plays::kConsole,
                     {"150     ", "\x1a\r\n", "next\r\n"},
                     1,
                     false},
        // A pipe is read no further than the answer needed.
        LastLineCase{"FromAPipe",
                     Plays::kPipe,
                     {"150     ", "    \n", "next\n"},
                     2,
                     false}),
    rowName<LastLineCase>);

} // namespace
