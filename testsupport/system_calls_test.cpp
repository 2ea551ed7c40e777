// A program's own system calls, from its system.cpp, as the built program
// makes them: those every program makes alike.
#include "system.h"

#include <cerrno>
#include <chrono>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "descriptors.h"
#include "interrupted_wait.h"

namespace {

TEST(System, WaitsUntilReadyThoughASignalInterrupts)
{
  EXPECT_TRUE(
      waitInterruptedThenReady([](int fd) { return awaitReady(fd, POLLIN); }));
}

// At least 5 ms on the monotonic clock, so that a read or write retried
// after the pause does not spin. A bound from below alone: a loaded machine
// may pause far longer.
TEST(System, APauseLastsAtLeastFiveMilliseconds)
{
  using std::chrono::steady_clock;
  const steady_clock::time_point start = steady_clock::now();
  pauseBriefly();
  const auto paused = std::chrono::duration_cast<std::chrono::microseconds>(
      steady_clock::now() - start);
  EXPECT_GE(paused.count(), 5000) << "microseconds";
}

// A read at the end of input gives 0, whatever errno held before.
TEST(System, TheEndOfInputIsNoError)
{
  const int fd = pipeHolding("");
  char byte = 0;
  errno = EAGAIN;
  EXPECT_EQ(readSome(fd, &byte, 1), 0);
  close(fd);
}

TEST(System, FailuresGiveTheErrorNumberNegated)
{
  prepareStandardStreams();
  int ends[2];
  ASSERT_EQ(closeOnExecPipe(ends), 0);
  close(ends[0]);
  EXPECT_EQ(writeSome(ends[1], "x", 1), -EPIPE);
  close(ends[1]);
  const int folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  char byte = 0;
  EXPECT_EQ(readSome(folder, &byte, 1), -EISDIR);
  close(folder);
}

TEST(System, APipeIsNoTerminal)
{
  const int fd = pipeHolding("abc");
  EXPECT_EQ(deviceOf(fd), Device::kOther);
  close(fd);
}

} // namespace
