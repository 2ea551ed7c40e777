// charpack's own system calls, as the built program makes them.
#include "system.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "descriptors.h"
#include "interrupted_wait.h"
#include "rows.h"

namespace {

TEST(System, WaitsUntilReadyThoughASignalInterrupts)
{
  EXPECT_TRUE(
      waitInterruptedThenReady([](int fd) { return awaitReady(fd, POLLIN); }));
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

struct NameCase {
  const char* name;
  const char* invokedAs; // argv[0]
  std::string shown;     // the name the report gives
};

void PrintTo(const NameCase& c, std::ostream* os)
{
  *os << c.name << " {" << (c.invokedAs == nullptr ? "null" : c.invokedAs)
      << "}";
}

class AWriteError : public testing::TestWithParam<NameCase> {};

// What the report writes on standard error, caught in a pipe.
TEST_P(AWriteError, IsReportedUnderTheNameInvoked)
{
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const int error = dup(STDERR_FILENO);
  ASSERT_EQ(dup2(ends[1], STDERR_FILENO), STDERR_FILENO);
  reportWriteError(GetParam().invokedAs, ENOSPC);
  dup2(error, STDERR_FILENO);
  close(error);
  close(ends[1]);
  EXPECT_EQ(drained(ends[0]), GetParam().shown + ": write error: " +
                                  std::strerror(ENOSPC) + "\n");
  close(ends[0]);
}

const std::string kLong(300, 'n');

INSTANTIATE_TEST_SUITE_P(
    System, AWriteError,
    testing::Values(NameCase{"Null", nullptr, "charpack"},
                    NameCase{"Empty", "", "charpack"},
                    NameCase{"InAFolder", "/usr/bin/charpack", "charpack"},
                    NameCase{"Relative", "./renamed", "renamed"},
                    NameCase{"AFolderAlone", "bin/", "charpack"},
                    // As long as a file's name can be, and no longer.
                    NameCase{"Long", kLong.c_str(), kLong.substr(0, 255)}),
    rowName<NameCase>);

} // namespace
