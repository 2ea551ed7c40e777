// The dialogue read in parts of every small size, from a pipe and from a
// terminal: however the four bytes come, the run shows what a run on the
// whole text shows, and leaves what follows the fourth byte unread.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "descriptors.h"
#include "dialogue.h"
#include "rows.h"
#include "scripted_system.h"

namespace {

std::string wholeRun(const std::string& typed)
{
  Output out = outputTo(-1);
  Input in = inputFromBytes(typed);
  runDialogue(in, out);
  return {out.bytes, out.length};
}

struct WindowCase {
  const char* name;
  std::string typed;
};

void PrintTo(const WindowCase& c, std::ostream* os)
{
  *os << c.name << " {typed " << shown(c.typed) << "}";
}

class EveryWindow : public ScriptedSystemTest,
                    public testing::WithParamInterface<WindowCase> {};

TEST_P(EveryWindow, GivesWhatTheWholeTextGives)
{
  const std::string& typed = GetParam().typed;
  const std::string whole = wholeRun(typed);
  for (std::size_t window = 1; window <= 5; ++window) {
    systemScript.readLimit = window;
    const int fd = pipeHolding(typed);
    Output out = outputTo(-1);
    Input in = inputFrom(fd, nullptr);
    runDialogue(in, out);
    EXPECT_EQ(std::string(out.bytes, out.length), whole)
        << "read " << window << " bytes at a time";
    systemScript.readLimit = 0;
    EXPECT_EQ(drained(fd), typed.substr(std::min<std::size_t>(4, typed.size())))
        << "read " << window << " bytes at a time";
    close(fd);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogue, EveryWindow,
    testing::Values(WindowCase{"Sample", "abcd\n"},
                    WindowCase{"LineFeedsBetween", "a\nb\n\nc"},
                    WindowCase{"HighBytes", "\xFF\x80z\xE9tail"},
                    WindowCase{"ZeroBytes", std::string("\0a\0\0b", 5)},
                    WindowCase{"EndsAfterThree", "abc"},
                    WindowCase{"EndsAtOnce", ""}),
    rowName<WindowCase>);

// A terminal gives what was typed a line a read; the messages of a packet
// socket come in the same way, one a read, and the rest of a message that
// does not fit is dropped as the stream drops the rest of a line.
struct TerminalCase {
  const char* name;
  std::vector<std::string> lines; // as they come in, one a read
  std::string shown;              // the four bytes the run shows
};

void PrintTo(const TerminalCase& c, std::ostream* os)
{
  *os << c.name << " {" << c.lines.size() << " reads, showing "
      << shown(c.shown) << "}";
}

class FromATerminal : public ScriptedSystemTest,
                      public testing::WithParamInterface<TerminalCase> {};

TEST_P(FromATerminal, ShowsTheFirstFourBytesTyped)
{
  const TerminalCase& c = GetParam();
  if (const std::string why = whyNoPacketSockets(); !why.empty())
    GTEST_SKIP() << why;
  int ends[2];
  ASSERT_EQ(packetSocketPair(ends), 0);
  for (const std::string& line : c.lines)
    ASSERT_EQ(write(ends[0], line.data(), line.size()),
              static_cast<ssize_t>(line.size()));
  shutdown(ends[0], SHUT_WR);
  Output out = outputTo(-1);
  systemScript.terminal = ends[1];
  Input in = inputFrom(ends[1], nullptr);
  runDialogue(in, out);
  EXPECT_EQ(std::string(out.bytes, out.length), wholeRun(c.shown));
  close(ends[0]);
  close(ends[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogue, FromATerminal,
    testing::Values(TerminalCase{"OneLine", {"abcdef\n"}, "abcd"},
                    TerminalCase{"ShortLineThenLongLine",
                                 {"ab", std::string(5000, 'x') + "\n"},
                                 "abxx"},
                    TerminalCase{"ThreeShortReadsThenALongLine",
                                 {"a", "b", "c", std::string(4093, 'y') + "\n"},
                                 "abcy"},
                    TerminalCase{"ShortLineThenALineOfTheLargestLength",
                                 {"a\n", std::string(4095, 'z') + "\n"},
                                 "a\nzz"}),
    rowName<TerminalCase>);

} // namespace
