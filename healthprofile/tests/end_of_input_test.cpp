// Ctrl-Z at a terminal ends the input, as a Windows console has it: Ctrl-Z
// and Enter come there as one read of "\x1a\r\n". From a file or a pipe
// the same bytes are input like any other. The reads are scripted.
#include "console.h"

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "scripted_system.h"

namespace {

// Never opened: every read of it here is scripted.
constexpr int kScripted = 999;

std::string everyByte(Input& in)
{
  std::string got;
  for (int byte = peekByte(in); byte != -1; byte = peekByte(in)) {
    got += static_cast<char>(byte);
    ++in.next;
  }
  return got;
}

class EndOfInputKey : public ScriptedSystemTest {};

TEST_F(EndOfInputKey, EndsTheInputAtATerminal)
{
  unsigned char storage[64] = {};
  Input in = inputFrom(kScripted, storage, sizeof storage, nullptr);
  in.terminal = true;
  systemScript.nextRead = "\x1a\r\n";
  EXPECT_EQ(peekByte(in), -1);
  EXPECT_TRUE(in.ended);
}

TEST_F(EndOfInputKey, EndsTheInputOnlyAtTheStartOfALine)
{
  unsigned char storage[64] = {};
  Input in = inputFrom(kScripted, storage, sizeof storage, nullptr);
  in.terminal = true;
  systemScript.nextRead = "70\x1a\r\n";
  systemScript.nextReadError = EIO;
  EXPECT_EQ(everyByte(in), "70\x1a\r\n");
}

TEST_F(EndOfInputKey, IsAByteLikeAnyFromAFileOrPipe)
{
  unsigned char storage[64] = {};
  Input in = inputFrom(kScripted, storage, sizeof storage, nullptr);
  EXPECT_FALSE(in.terminal);
  systemScript.nextRead = "\x1a\r\n";
  systemScript.nextReadError = EIO;
  EXPECT_EQ(everyByte(in), "\x1a\r\n");
}

} // namespace
