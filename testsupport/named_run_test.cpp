// A run of the built program, PROGRAM_PATH, under an odd argv[0]: a write
// error is reported under the last part of the name it was invoked by, or
// under its own name, PROGRAM_NAME, where that is empty or missing. Linux
// starts a program given no argument with an empty one.
#include "conversation.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "descriptors.h"
#include "rows.h"

namespace {

struct NamedCase {
  const char* name;
  const char* invokedAs; // argv[0]; null for no argument at all
  const char* shown;     // the name the report gives
};

void PrintTo(const NamedCase& c, std::ostream* os) { *os << c.name; }

class ARunNamedOddly : public testing::TestWithParam<NamedCase> {};

TEST_P(ARunNamedOddly, ReportsAWriteErrorUnderTheNameInvoked)
{
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (full < 0)
    GTEST_SKIP() << "no full device to write to: /dev/full: "
                 << std::strerror(errno);
  const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
  int error[2];
  ASSERT_EQ(closeOnExecPipe(error), 0);
  Conversation talk =
      startNamed(PROGRAM_PATH, GetParam().invokedAs, input, full, error[1]);
  close(error[1]);
  close(full);
  close(input);
  talk.fromProgram = error[0];
  if (talk.pid <= 0 && GetParam().invokedAs == nullptr)
    GTEST_SKIP() << "this system starts no program without an argument";
  ASSERT_GT(talk.pid, 0);
  EXPECT_EQ(awaitExit(talk, 10000), 1);
  EXPECT_EQ(talk.heard, std::string(GetParam().shown) +
                            ": write error: " + std::strerror(ENOSPC) + "\n");
  hangUp(talk);
}

INSTANTIATE_TEST_SUITE_P(
    Conversation, ARunNamedOddly,
    testing::Values(NamedCase{"Empty", "", PROGRAM_NAME},
                    NamedCase{"NoArgument", nullptr, PROGRAM_NAME},
                    NamedCase{"InAFolder", "/some/folder/renamed", "renamed"}),
    rowName<NamedCase>);

} // namespace
