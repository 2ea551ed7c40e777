// Ctrl-Z at a terminal ends the input, as a Windows console has it: Ctrl-Z
// and Enter come there as one read of "\x1a\r\n". From a file or a pipe
// the same bytes are characters like any other. The reads are scripted.
#include "console.h"

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "scripted_system.h"

namespace {

// Never opened: every read of it here is scripted.
constexpr int kScripted = 999;

class EndOfInputKey : public ScriptedSystemTest {};

TEST_F(EndOfInputKey, EndsTheInputAtATerminal)
{
  Input in = inputFrom(kScripted, nullptr);
  in.source = Source::kTerminal;
  systemScript.nextRead = "\x1a\r\n";
  char room[4] = {};
  EXPECT_EQ(readBytes(in, room, 4), 0U);
  EXPECT_TRUE(in.ended);
}

TEST_F(EndOfInputKey, EndsTheInputOnlyAtTheStartOfALine)
{
  Input in = inputFrom(kScripted, nullptr);
  in.source = Source::kTerminal;
  systemScript.nextRead = "ab\x1a\r\n";
  char room[4] = {};
  ASSERT_EQ(readBytes(in, room, 4), 4U);
  EXPECT_EQ(std::string(room, 4), "ab\x1a\r");
}

TEST_F(EndOfInputKey, IsACharacterLikeAnyFromAFileOrPipe)
{
  Input in = inputFrom(kScripted, nullptr);
  EXPECT_EQ(in.source, Source::kDescriptor);
  systemScript.nextRead = "\x1a\r\n";
  systemScript.nextReadError = EIO;
  char room[4] = {};
  ASSERT_EQ(readBytes(in, room, 4), 3U);
  EXPECT_EQ(std::string(room, 3), "\x1a\r\n");
}

} // namespace
