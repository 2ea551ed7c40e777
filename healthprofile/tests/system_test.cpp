// healthprofile's own system calls, as the built program makes them, where
// they go beyond those of every program (testsupport/system_calls_test.cpp):
// what was read ahead is given back.
#include "system.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "descriptors.h"

namespace {

TEST(System, SeeksBackWhereTheDescriptorCanSeek)
{
  const int file = fileHolding("abcdef");
  char bytes[4];
  ASSERT_EQ(readSome(file, bytes, sizeof bytes), 4);
  EXPECT_TRUE(seekBack(file, 3));
  EXPECT_EQ(drained(file), "bcdef");
  close(file);
  const int pipeEnd = pipeHolding("abc");
  EXPECT_FALSE(seekBack(pipeEnd, 1));
  close(pipeEnd);
}

} // namespace
