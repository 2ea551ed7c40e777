// Reading a terminal and a Windows console, whose reads give a line each:
// the rest of the line that holds the fourth character is dropped however
// many reads it takes, and at a console, but only there, a line that
// begins with Ctrl-Z ends the input. The reads are scripted, a line or a
// part of one each, and the scripted system says what the descriptor is.
#include "stream.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rows.h"
#include "scripted_system.h"

namespace {

// Never opened: every read of it here is scripted.
constexpr int kScripted = 999;

enum class Plays : unsigned char { kTerminal, kConsole, kPipe };

struct LinesCase {
  const char* name;
  Plays plays;
  std::vector<std::string> reads; // what each read gives
  std::string taken;              // the bytes flushAndRead gives
  std::size_t readsLeft;          // of the reads, those never made
  bool eof;                       // whether input has ended after it
};

void PrintTo(const LinesCase& c, std::ostream* os)
{
  *os << c.name << " {" << c.reads.size() << " reads, taking " << shown(c.taken)
      << ", " << c.readsLeft << " left}";
}

class Lines : public ScriptedSystemTest,
              public testing::WithParamInterface<LinesCase> {};

TEST_P(Lines, AreTakenAsFarAsTheyGo)
{
  const LinesCase& c = GetParam();
  if (c.plays == Plays::kTerminal)
    systemScript.terminal = kScripted;
  if (c.plays == Plays::kConsole)
    systemScript.console = kScripted;
  systemScript.reads.assign(c.reads.begin(), c.reads.end());
  Input in = inputFrom(kScripted, nullptr);
  char typed[4] = {};
  ASSERT_EQ(flushAndRead(in, typed, sizeof typed), c.taken.size());
  EXPECT_EQ(std::string(typed, c.taken.size()), c.taken);
  EXPECT_EQ(systemScript.reads.size(), c.readsLeft);
  EXPECT_EQ(in.eof, c.eof);
}

// A part of a line that fills the buffer a read is made into: the line
// goes on in the next read.
std::string filling(char c) { return std::string(kTerminalLine, c); }

INSTANTIATE_TEST_SUITE_P(
    Stream, Lines,
    testing::Values(
        LinesCase{"OneLine",
                  Plays::kConsole,
                  {"abcdef\r\n", "next"},
                  "abcd",
                  1,
                  false},
        // Three reads of one line, all dropped past the fourth byte; the
        // next line is not read.
        LinesCase{"OneLineOverThreeReads",
                  Plays::kConsole,
                  {filling('x'), filling('y'), "zz\r\n", "next\r\n"},
                  "xxxx",
                  1,
                  false},
        LinesCase{"OneLineOverThreeReadsAtATerminal",
                  Plays::kTerminal,
                  {filling('x'), filling('y'), "zz\n", "next\n"},
                  "xxxx",
                  1,
                  false},
        // A line the length of the buffer, its line feed last, is whole.
        LinesCase{"ALineThatFillsTheBufferExactly",
                  Plays::kTerminal,
                  {filling('x').replace(kTerminalLine - 1, 1, "\n"), "next\n"},
                  "xxxx",
                  1,
                  false},
        // A short read without a line feed (Ctrl-D at a terminal) ends
        // what is typed so far, not the line: after four, nothing waits.
        LinesCase{"EndOfFileMidLine",
                  Plays::kTerminal,
                  {"abcd", "next\n"},
                  "abcd",
                  1,
                  false},
        LinesCase{"ShortLinesGathered",
                  Plays::kTerminal,
                  {"ab", "c\n", "de\n", "next\n"},
                  "abc\n",
                  2,
                  false},
        LinesCase{"CtrlZEndsTheInputAtAConsole",
                  Plays::kConsole,
                  {"a\r\n", "\x1a\r\n", "bcd\r\n"},
                  "a\r\n",
                  1,
                  true},
        LinesCase{"CtrlZMidLineIsAByteAtAConsole",
                  Plays::kConsole,
                  {"ab\x1a\r\n"},
                  "ab\x1a\r",
                  0,
                  false},
        // A part of a long line that begins with it is inside the line.
        LinesCase{"CtrlZInsideALongLineIsAByteAtAConsole",
                  Plays::kConsole,
                  {"a\r\n", filling('b'), "\x1a\r\n", "next\r\n"},
                  "a\r\nb",
                  1,
                  false},
        LinesCase{"CtrlZIsAByteAtATerminal",
                  Plays::kTerminal,
                  {"\x1a"
                   "bc\n",
                   "next\n"},
                  "\x1a"
                  "bc\n",
                  1,
                  false},
        LinesCase{"CtrlZIsAByteFromAPipe",
                  Plays::kPipe,
                  {"\x1a\r\n", "x"},
                  "\x1a\r\nx",
                  0,
                  false}),
    rowName<LinesCase>);

} // namespace
