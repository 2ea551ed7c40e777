#include "stream.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ostream>
#include <string>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "descriptors.h"
#include "rows.h"
#include "scripted_system.h"

namespace {

class Stream : public ScriptedSystemTest {};

TEST_F(Stream, ReadsExactlyAsFarAsAskedAndLeavesTheRest)
{
  const int fd = pipeHolding("abcdef");
  Input in = inputFrom(fd, nullptr);
  char bytes[4];
  EXPECT_EQ(flushAndRead(in, bytes, sizeof bytes), 4U);
  EXPECT_EQ(std::string(bytes, 4), "abcd");
  EXPECT_EQ(drained(fd), "ef");
  close(fd);
}

// Each message of a packet socket comes in a read of its own.
TEST_F(Stream, GathersBytesThatComeOneAtATime)
{
  if (const std::string why = whyNoPacketSockets(); !why.empty())
    GTEST_SKIP() << why;
  int ends[2];
  bytesOneAPacket("abcde", ends);
  ASSERT_GE(ends[1], 0);
  Input in = inputFrom(ends[1], nullptr);
  char bytes[4];
  EXPECT_EQ(flushAndRead(in, bytes, sizeof bytes), 4U);
  EXPECT_EQ(std::string(bytes, 4), "abcd");
  char rest = 0;
  EXPECT_EQ(read(ends[1], &rest, 1), 1);
  EXPECT_EQ(rest, 'e');
  close(ends[0]);
  close(ends[1]);
}

TEST_F(Stream, AfterTheEndNothingMoreIsRead)
{
  const int fd = pipeHolding("ab");
  Input in = inputFrom(fd, nullptr);
  char bytes[4] = {'w', 'x', 'y', 'z'};
  EXPECT_EQ(flushAndRead(in, bytes, sizeof bytes), 2U);
  EXPECT_TRUE(in.eof);
  EXPECT_EQ(flushAndRead(in, bytes + 2, 2), 0U);
  EXPECT_EQ(std::string(bytes, 4), "abyz");
  close(fd);
}

TEST_F(Stream, BytesGivenWholeRunOutWithoutAnyRead)
{
  const std::string typed = "ab";
  Input in = inputFromBytes(typed);
  char bytes[4] = {};
  EXPECT_EQ(flushAndRead(in, bytes, sizeof bytes), 2U);
  EXPECT_EQ(flushAndRead(in, bytes, sizeof bytes), 0U);
  Input none = inputFromBytes({});
  EXPECT_EQ(flushAndRead(none, bytes, sizeof bytes), 0U);
}

class AReadThatMovedNothing : public ScriptedSystemTest,
                              public testing::WithParamInterface<RetriedCall> {
};

TEST_P(AReadThatMovedNothing, IsMadeAgainUnlessPollFails)
{
  const RetriedCall& call = GetParam();
  const int fd = pipeHolding("abcd");
  systemScript.nextReadError = call.error;
  systemScript.pollAnswer = call.pollAnswer;
  Input in = inputFrom(fd, nullptr);
  char bytes[4];
  EXPECT_EQ(flushAndRead(in, bytes, sizeof bytes), call.madeAgain ? 4U : 0U);
  EXPECT_EQ(in.eof, !call.madeAgain);
  EXPECT_EQ(systemScript.waits, call.waits);
  EXPECT_EQ(systemScript.pauses, call.pauses);
  close(fd);
}

class AWriteThatMovedNothing : public ScriptedSystemTest,
                               public testing::WithParamInterface<RetriedCall> {
};

TEST_P(AWriteThatMovedNothing, IsMadeAgainUnlessPollFails)
{
  const RetriedCall& call = GetParam();
  int ends[2];
  ASSERT_EQ(closeOnExecPipe(ends), 0);
  systemScript.nextWriteError = call.error;
  systemScript.pollAnswer = call.pollAnswer;
  Output out = outputTo(ends[1]);
  writeText(out, "Enter 4 characters: ");
  flushOutput(out);
  close(ends[1]);
  EXPECT_EQ(drained(ends[0]), call.madeAgain ? "Enter 4 characters: " : "");
  EXPECT_EQ(systemScript.waits, call.waits);
  EXPECT_EQ(systemScript.pauses, call.pauses);
  EXPECT_EQ(out.error, call.madeAgain ? 0 : call.error);
  close(ends[0]);
}

INSTANTIATE_TEST_SUITE_P(Stream, AReadThatMovedNothing, retriedCalls(),
                         rowName<RetriedCall>);
INSTANTIATE_TEST_SUITE_P(Stream, AWriteThatMovedNothing, retriedCalls(),
                         rowName<RetriedCall>);

// Descriptor 0 is written to like any other; only -1 keeps the bytes.
TEST_F(Stream, DescriptorZeroIsWrittenTo)
{
  int ends[2];
  ASSERT_EQ(closeOnExecPipe(ends), 0);
  const int input = dup(0);
  ASSERT_EQ(dup2(ends[1], 0), 0);
  Output out = outputTo(0);
  std::string text;
  for (std::size_t i = 0; i < 3 * kOutputSize; ++i)
    text += static_cast<char>('!' + i % 89);
  writeText(out, text);
  flushOutput(out);
  dup2(input, 0);
  close(input);
  close(ends[1]);
  EXPECT_EQ(drained(ends[0]), text);
  close(ends[0]);
}

// A text a byte longer or shorter than the buffer, after a byte or none.
TEST_F(Stream, TextsAroundTheSizeOfTheBufferArriveWhole)
{
  for (const std::size_t before : {0U, 1U}) {
    for (const std::size_t size :
         {kOutputSize - 1, kOutputSize, kOutputSize + 1, 2 * kOutputSize + 1}) {
      int ends[2];
      ASSERT_EQ(closeOnExecPipe(ends), 0);
      Output out = outputTo(ends[1]);
      std::string text;
      for (std::size_t i = 0; i < before + size; ++i)
        text += static_cast<char>('!' + i % 89);
      writeText(out, text.substr(0, before));
      writeText(out, text.substr(before));
      flushOutput(out);
      close(ends[1]);
      EXPECT_EQ(drained(ends[0]), text) << before << " then " << size;
      close(ends[0]);
    }
  }
}

// More bytes one at a time than the buffer holds, to a pipe, to descriptor
// 0, and into memory, which keeps what fits.
TEST_F(Stream, BytesWrittenOneAtATimeArriveWhole)
{
  std::string text;
  for (std::size_t i = 0; i < 2 * kOutputSize + 1; ++i)
    text += static_cast<char>('!' + i % 89);
  for (const bool onZero : {false, true}) {
    int ends[2];
    ASSERT_EQ(closeOnExecPipe(ends), 0);
    const int input = dup(0);
    if (onZero) {
      ASSERT_EQ(dup2(ends[1], 0), 0);
    }
    Output out = outputTo(onZero ? 0 : ends[1]);
    for (const char c : text)
      writeByte(out, c);
    flushOutput(out);
    dup2(input, 0);
    close(input);
    close(ends[1]);
    EXPECT_EQ(drained(ends[0]), text) << (onZero ? "on 0" : "on a pipe");
    close(ends[0]);
  }
  Output kept = outputTo(-1);
  for (const char c : text)
    writeByte(kept, c);
  EXPECT_EQ(std::string(kept.bytes, kept.length), text.substr(0, kOutputSize));
}

TEST_F(Stream, PartialWritesArriveWholeAndInOrder)
{
  std::string text;
  for (std::size_t i = 0; i < 2 * kOutputSize + 5; ++i)
    text += static_cast<char>('!' + i % 89);
  for (const std::size_t limit : {1U, 3U}) {
    int ends[2];
    ASSERT_EQ(closeOnExecPipe(ends), 0);
    systemScript.writeLimit = limit;
    Output out = outputTo(ends[1]);
    writeText(out, text);
    flushOutput(out);
    close(ends[1]);
    EXPECT_EQ(drained(ends[0]), text) << limit << " bytes a write";
    EXPECT_EQ(out.error, 0);
    close(ends[0]);
  }
}

// Output that cannot be written, in each way it fails.
enum class Failure : unsigned char {
  kReaderGone,   // a pipe whose reader has gone
  kFullDevice,   // /dev/full
  kMovesNothing, // a write that moves nothing and reports no error
};

struct FailedOutputCase {
  const char* name;
  Failure failure;
  int error; // what the output keeps of the failure
  bool lost; // the run has failed, rather than its reader left
};

void PrintTo(const FailedOutputCase& c, std::ostream* os)
{
  *os << c.name << " {kept " << c.error << ", lost " << shown(c.lost) << "}";
}

class AFailedWrite : public ScriptedSystemTest,
                     public testing::WithParamInterface<FailedOutputCase> {};

// Nobody can see the prompt any more: nothing more is written, and no
// character is read, though they wait.
TEST_P(AFailedWrite, StopsTheOutputAndTheInput)
{
  (void)std::signal(SIGPIPE, SIG_IGN);
  const FailedOutputCase& c = GetParam();
  int prompt[2] = {-1, -1};
  if (c.failure == Failure::kFullDevice) {
    prompt[1] = open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (prompt[1] < 0)
      GTEST_SKIP() << "no full device to write to: /dev/full: "
                   << std::strerror(errno);
  } else {
    ASSERT_EQ(closeOnExecPipe(prompt), 0);
    if (c.failure == Failure::kReaderGone)
      close(prompt[0]);
    systemScript.writeMovesNothing = c.failure == Failure::kMovesNothing;
  }
  const int typed = pipeHolding("abcd");
  Output out = outputTo(prompt[1]);
  Input in = inputFrom(typed, &out);
  writeText(out, "Enter 4 characters: ");
  char bytes[4];
  EXPECT_EQ(flushAndRead(in, bytes, sizeof bytes), 0U);
  EXPECT_EQ(out.error, c.error);
  EXPECT_EQ(outputLost(out), c.lost);
  EXPECT_EQ(drained(typed), "abcd") << "characters were read";
  const int tried = systemScript.writes;
  writeText(out, "Packing...\n");
  flushOutput(out);
  EXPECT_EQ(systemScript.writes, tried);
  close(prompt[1]);
  if (c.failure == Failure::kMovesNothing)
    close(prompt[0]);
  close(typed);
}

// A write that moves nothing finds no space, as on a full device.
INSTANTIATE_TEST_SUITE_P(
    Stream, AFailedWrite,
    testing::Values(
        FailedOutputCase{"ReaderGone", Failure::kReaderGone, EPIPE, false},
        FailedOutputCase{"FullDevice", Failure::kFullDevice, ENOSPC, true},
        FailedOutputCase{"WriteMovesNothing", Failure::kMovesNothing, ENOSPC,
                         true}),
    rowName<FailedOutputCase>);

// --- a terminal, scripted ----------------------------------------------------

// A terminal hands over what was typed up to the line feed, as much as the
// read asks for; the messages of a packet socket come in the same way, a
// message a read, so that a short read can be followed by a long one.
Input terminalGiving(int (&ends)[2], const std::string& first,
                     const std::string& second)
{
  ends[0] = ends[1] = -1;
  if (packetSocketPair(ends) != 0)
    return inputFromBytes({});
  for (const std::string* message : {&first, &second}) {
    if (write(ends[0], message->data(), message->size()) !=
        static_cast<ssize_t>(message->size()))
      return inputFromBytes({});
  }
  shutdown(ends[0], SHUT_WR);
  systemScript.terminal = ends[1];
  return inputFrom(ends[1], nullptr);
}

// After a short read, the next line may fill only what is left of the
// count, however long it is.
TEST_F(Stream, AShortReadThenALongLineStayWithinTheCount)
{
  if (const std::string why = whyNoPacketSockets(); !why.empty())
    GTEST_SKIP() << why;
  int ends[2];
  Input in = terminalGiving(ends, "ab", std::string(5000, 'x') + "\n");
  ASSERT_GE(ends[1], 0);
  char buffer[64];
  std::fill_n(buffer, sizeof buffer, '#');
  EXPECT_EQ(flushAndRead(in, buffer, 4), 4U);
  EXPECT_EQ(std::string(buffer, sizeof buffer),
            "abxx" + std::string(sizeof buffer - 4, '#'))
      << "written past the count";
  close(ends[0]);
  close(ends[1]);
}

} // namespace
