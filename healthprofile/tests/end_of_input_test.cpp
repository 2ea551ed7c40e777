// Ctrl-Z at a Windows console ends the input: Ctrl-Z and Enter come there
// as a read of "\x1a\r\n" at the start of a line. Anywhere else, and from
// anything else, the same bytes are input like any other. The reads are
// scripted, and the scripted system says which descriptor is a console.
#include "stream.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rows.h"
#include "scripted_system.h"

namespace {

// Never opened: every read of it here is scripted.
constexpr int kScripted = 999;

struct CtrlZCase {
  const char* name;
  bool console;
  std::vector<std::string> reads; // what each read gives
  std::string taken;              // every byte the input gives
  std::size_t readsLeft;          // of the reads, those never made
};

void PrintTo(const CtrlZCase& c, std::ostream* os)
{
  *os << c.name << " {" << (c.console ? "console, " : "") << c.reads.size()
      << " reads, taking " << shown(c.taken) << "}";
}

class CtrlZ : public ScriptedSystemTest,
              public testing::WithParamInterface<CtrlZCase> {};

TEST_P(CtrlZ, EndsTheInputOnlyAtTheStartOfAConsolesLine)
{
  const CtrlZCase& c = GetParam();
  if (c.console)
    systemScript.console = kScripted;
  systemScript.reads.assign(c.reads.begin(), c.reads.end());
  unsigned char buffer[8] = {};
  Input in = inputFrom(kScripted, buffer, sizeof buffer, nullptr);
  std::string taken;
  for (int byte = peekByte(in); byte != -1; byte = peekByte(in)) {
    taken += static_cast<char>(byte);
    ++in.next;
  }
  EXPECT_EQ(taken, c.taken);
  EXPECT_EQ(systemScript.reads.size(), c.readsLeft);
  EXPECT_TRUE(in.eof);
}

INSTANTIATE_TEST_SUITE_P(
    Console, CtrlZ,
    testing::Values(
        CtrlZCase{"AtTheStartOfAConsolesLine",
                  true,
                  {"70\r\n", "\x1a\r\n", "180\r\n"},
                  "70\r\n",
                  1},
        CtrlZCase{
            "AtTheStartOfItsFirstLine", true, {"\x1a\r\n", "70\r\n"}, "", 1},
        CtrlZCase{"InsideAConsolesLine", true, {"70\x1a\r\n"}, "70\x1a\r\n", 0},
        // A line longer than the buffer comes in several reads; one of
        // them that begins with Ctrl-Z is inside the line.
        CtrlZCase{"AtTheStartOfAReadInsideALongLine",
                  true,
                  {"70707070", "\x1a\r\n"},
                  "70707070\x1a\r\n",
                  0},
        CtrlZCase{"FromAnythingButAConsole",
                  false,
                  {"70\r\n", "\x1a\r\n", "180\r\n"},
                  "70\r\n\x1a\r\n180\r\n",
                  0}),
    rowName<CtrlZCase>);

} // namespace
