#include "stream.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "descriptors.h"
#include "dialogue.h"
#include "rows.h"
#include "sample.h"
#include "scan.h"
#include "scripted_system.h"
#include "taken.h"

namespace {

std::string written(const Output& out) { return {out.bytes, out.length}; }

TEST(Output, InMemoryKeepsWhatFitsAndDropsTheRest)
{
  Output out = outputTo(-1);
  writeText(out, std::string(kOutputSize - 1, 'a'));
  writeText(out, "bc");
  EXPECT_EQ(out.length, kOutputSize);
  EXPECT_EQ(out.bytes[kOutputSize - 1], 'b');
}

// Forty rounds of every kind of read, more than the text holds, each
// written down.
std::string readAll(Input& in)
{
  std::string log;
  for (int i = 0; i < 40; ++i) {
    if (const auto v = taken(readInt, in))
      log += "i" + std::to_string(*v) + " ";
    else
      log += "i- ";
    if (const auto v = taken(readDouble, in)) {
      char text[64];
      std::snprintf(text, sizeof text, "d%a ", *v);
      log += text;
    } else {
      log += "d- ";
    }
    char word[5];
    log +=
        readWord(in, word, sizeof word) ? "w" + std::string(word) + " " : "w- ";
  }
  return log;
}

TEST(InputFromDescriptor, ReadsAcrossEveryRefillAsFromMemory)
{
  const std::string text = "  12 3.25e1 word -7 -.5e-1 toolongword 0x10 1e+ "
                           "99999999999 0000000000042 72,5 \r\n" +
                           std::string(30, '1') + "." + std::string(30, '2') +
                           " last";
  Input whole = inputFromBytes(text);
  const std::string expected = readAll(whole);
  for (const std::size_t capacity : {1U, 2U, 3U, 7U, 64U}) {
    const int fd = fileHolding(text);
    std::vector<unsigned char> storage(capacity);
    Input in = inputFrom(fd, storage.data(), capacity, nullptr);
    EXPECT_EQ(readAll(in), expected) << "capacity " << capacity;
    close(fd);
  }
}

// What was read ahead goes back to the file and is read from there once.
TEST(InputFromDescriptor, GivesBackWhatItReadAheadOnce)
{
  const int fd = fileHolding("42 7 9");
  unsigned char storage[16];
  Input in = inputFrom(fd, storage, sizeof storage, nullptr);
  EXPECT_EQ(taken(readInt, in), 42);
  finishInput(in);
  EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 2);
  EXPECT_EQ(taken(readInt, in), 7);
  EXPECT_EQ(taken(readInt, in), 9);
  EXPECT_EQ(taken(readInt, in), std::nullopt);
  close(fd);
}

class InputFromBytes : public ScriptedSystemTest {};

TEST_F(InputFromBytes, KeepsWhatIsUnreadAndReadsNoDescriptor)
{
  const std::string typed = "42 7";
  Input in = inputFromBytes(typed);
  EXPECT_EQ(taken(readInt, in), 42);
  finishInput(in);
  systemScript.nextReadError = EIO;
  EXPECT_EQ(taken(readInt, in), 7);
  EXPECT_EQ(taken(readInt, in), std::nullopt);
  EXPECT_EQ(systemScript.nextReadError, EIO) << "a read was made";
}

class ScriptedInput : public ScriptedSystemTest {};

// Never opened: every read of it here is scripted.
constexpr int kScripted = 999;

// The prompts are flushed before each read; once input has ended, no read
// follows, though a terminal would give what is typed after Ctrl-D.
TEST_F(ScriptedInput, AfterTheEndNothingMoreIsRead)
{
  systemScript.reads.assign({"42", "", "7 "});
  Output prompts = outputTo(-1);
  unsigned char storage[16];
  Input in = inputFrom(kScripted, storage, sizeof storage, &prompts);
  EXPECT_EQ(taken(readInt, in), 42);
  EXPECT_TRUE(in.eof);
  writeText(prompts, "Weight (pounds): ");
  EXPECT_EQ(taken(readInt, in), std::nullopt);
  EXPECT_EQ(systemScript.reads.size(), 1U) << "a read was made after the end";
}

TEST(InputFromDescriptor, FlushesPendingOutputBeforeItReads)
{
  int answers[2];
  int prompts[2];
  ASSERT_EQ(pipe(answers), 0);
  ASSERT_EQ(closeOnExecPipe(prompts, O_NONBLOCK), 0);
  Output out = outputTo(prompts[1]);
  unsigned char storage[16];
  Input in = inputFrom(answers[0], storage, sizeof storage, &out);

  writeText(out, "Height (inches): ");
  ASSERT_EQ(write(answers[1], "70 180\n", 7), 7);
  EXPECT_EQ(taken(readInt, in), 70);
  char seen[64] = {};
  EXPECT_EQ(read(prompts[0], seen, sizeof seen), 17);
  EXPECT_STREQ(seen, "Height (inches): ");

  // The next answer is already there: nothing needs flushing or waiting.
  writeText(out, "Weight (pounds): ");
  EXPECT_EQ(taken(readInt, in), 180);
  EXPECT_EQ(written(out), "Weight (pounds): ");
  for (const int fd : {answers[0], answers[1], prompts[0], prompts[1]})
    close(fd);
}

TEST(InputFromDescriptor, AReadErrorIsTheEndOfInput)
{
  const int fd = open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  unsigned char storage[16];
  Input in = inputFrom(fd, storage, sizeof storage, nullptr);
  EXPECT_EQ(taken(readInt, in), std::nullopt);
  EXPECT_TRUE(in.eof);
  EXPECT_EQ(taken(readDouble, in), std::nullopt);
  close(fd);
}

// --- odd descriptors, scripted ---------------------------------------------

class OutputToDescriptor : public ScriptedSystemTest {};

// Every byte a different one, so that a byte lost or repeated shows.
std::string numbered(std::size_t size)
{
  std::string text;
  for (std::size_t i = 0; i < size; ++i)
    text += static_cast<char>('!' + i % 89);
  return text;
}

// Descriptor 0 is written to like any other; only -1 keeps the bytes.
TEST_F(OutputToDescriptor, DescriptorZeroIsWrittenTo)
{
  int ends[2];
  ASSERT_EQ(closeOnExecPipe(ends), 0);
  const int input = dup(0);
  ASSERT_EQ(dup2(ends[1], 0), 0);
  Output out = outputTo(0);
  const std::string text = numbered(3 * kOutputSize);
  writeText(out, text);
  flushOutput(out);
  dup2(input, 0);
  close(input);
  close(ends[1]);
  EXPECT_EQ(drained(ends[0]), text);
  close(ends[0]);
}

// A text a byte longer or shorter than the buffer, after a byte or none.
TEST_F(OutputToDescriptor, TextsAroundTheSizeOfTheBufferArriveWhole)
{
  for (const std::size_t before : {0U, 1U}) {
    for (const std::size_t size :
         {kOutputSize - 1, kOutputSize, kOutputSize + 1, 2 * kOutputSize + 1}) {
      int ends[2];
      ASSERT_EQ(pipe(ends), 0);
      Output out = outputTo(ends[1]);
      const std::string text = numbered(before + size);
      writeText(out, text.substr(0, before));
      writeText(out, text.substr(before));
      flushOutput(out);
      close(ends[1]);
      EXPECT_EQ(drained(ends[0]), text) << before << " then " << size;
      close(ends[0]);
    }
  }
}

TEST_F(OutputToDescriptor, PartialWritesArriveWholeAndInOrder)
{
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  systemScript.writeLimit = 7;
  Output out = outputTo(ends[1]);
  const std::string text = numbered(3 * kOutputSize);
  writeText(out, text);
  flushOutput(out);
  close(ends[1]);
  EXPECT_EQ(drained(ends[0]), text);
  EXPECT_GE(systemScript.writes, static_cast<int>(text.size() / 7));
  close(ends[0]);
}

class AWriteThatMovedNothing : public ScriptedSystemTest,
                               public testing::WithParamInterface<RetriedCall> {
};

TEST_P(AWriteThatMovedNothing, IsMadeAgainUnlessPollFails)
{
  const RetriedCall& call = GetParam();
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  systemScript.nextWriteError = call.error;
  systemScript.pollAnswer = call.pollAnswer;
  Output out = outputTo(ends[1]);
  writeText(out, "Height (inches): ");
  flushOutput(out);
  close(ends[1]);
  EXPECT_EQ(drained(ends[0]), call.madeAgain ? "Height (inches): " : "");
  EXPECT_EQ(systemScript.waits, call.waits);
  EXPECT_EQ(systemScript.pauses, call.pauses);
  EXPECT_EQ(out.error, call.madeAgain ? 0 : call.error);
  close(ends[0]);
}

INSTANTIATE_TEST_SUITE_P(Stream, AWriteThatMovedNothing, retriedCalls(),
                         rowName<RetriedCall>);

class AReadThatMovedNothing : public ScriptedSystemTest,
                              public testing::WithParamInterface<RetriedCall> {
};

TEST_P(AReadThatMovedNothing, IsMadeAgainUnlessPollFails)
{
  const RetriedCall& call = GetParam();
  const int fd = fileHolding("42 ");
  systemScript.nextReadError = call.error;
  systemScript.pollAnswer = call.pollAnswer;
  unsigned char storage[16];
  Input in = inputFrom(fd, storage, sizeof storage, nullptr);
  EXPECT_EQ(taken(readInt, in),
            call.madeAgain ? std::optional<std::int32_t>(42) : std::nullopt);
  EXPECT_EQ(in.eof, !call.madeAgain);
  EXPECT_EQ(systemScript.waits, call.waits);
  EXPECT_EQ(systemScript.pauses, call.pauses);
  close(fd);
}

INSTANTIATE_TEST_SUITE_P(Stream, AReadThatMovedNothing, retriedCalls(),
                         rowName<RetriedCall>);

// Output that cannot be written, in each way it fails.
struct FailedOutputCase {
  const char* name;
  int (*open)(); // the descriptor written to
  int scripted;  // the error the first write fails with, if not the kernel's
  int error;     // what the output keeps of it
  bool lost;     // the run has failed, rather than its reader left
  bool movesNothing = false; // the first write moves nothing, no error
};

void PrintTo(const FailedOutputCase& c, std::ostream* os)
{
  *os << c.name << " {scripted error " << c.scripted << ", kept " << c.error
      << ", lost " << shown(c.lost) << "}";
}

int pipeWithoutAReader()
{
  int ends[2];
  if (closeOnExecPipe(ends) != 0)
    return -1;
  close(ends[0]);
  return ends[1];
}

int fullDevice() { return open("/dev/full", O_WRONLY | O_CLOEXEC); }

int closedDescriptor()
{
  const int fd = pipeWithoutAReader();
  close(fd);
  return fd;
}

class AFailedWrite : public ScriptedSystemTest,
                     public testing::WithParamInterface<FailedOutputCase> {};

// Nobody can see the questions any more: nothing more is written, and
// nothing more is read, though answers wait.
TEST_P(AFailedWrite, StopsTheOutputAndTheInput)
{
  (void)std::signal(SIGPIPE, SIG_IGN);
  const FailedOutputCase& c = GetParam();
  const int answers = fileHolding(sampleAnswers());
  // Opened after the answers' file, so that the number of a descriptor
  // closed for the test is not given to that file.
  const int fd = c.open();
  if (fd < 0 && c.open == fullDevice)
    GTEST_SKIP() << "no full device to write to: /dev/full: "
                 << std::strerror(errno);
  ASSERT_GE(fd, 0);
  systemScript.nextWriteError = c.scripted;
  systemScript.writeMovesNothing = c.movesNothing;
  Output out = outputTo(fd);
  unsigned char storage[16];
  Input in = inputFrom(answers, storage, sizeof storage, &out);

  const Answers given = askQuestions(in, out);
  finishInput(in);
  EXPECT_EQ(out.error, c.error);
  EXPECT_EQ(outputLost(out), c.lost);
  EXPECT_TRUE(in.eof);
  EXPECT_EQ(lseek(answers, 0, SEEK_CUR), 0) << "an answer was read";
  EXPECT_EQ(given.currentDate.year, 0);
  const int tried = systemScript.writes;
  writeReport(out, given);
  flushOutput(out);
  EXPECT_EQ(systemScript.writes, tried) << "a write was tried again";
  if (c.open != closedDescriptor)
    close(fd);
  close(answers);
}

INSTANTIATE_TEST_SUITE_P(
    Stream, AFailedWrite,
    testing::Values(
        FailedOutputCase{"ReaderGone", pipeWithoutAReader, 0, EPIPE, false},
        FailedOutputCase{"FullDevice", fullDevice, 0, ENOSPC, true},
        FailedOutputCase{"Closed", closedDescriptor, 0, EBADF, true},
        FailedOutputCase{"InputOutputError", pipeWithoutAReader, EIO, EIO,
                         true},
        // No space, as on a full device.
        FailedOutputCase{"WriteMovesNothing", pipeWithoutAReader, 0, ENOSPC,
                         true, true}),
    rowName<FailedOutputCase>);

// The report cut short by an input/output error after three writes of 7
// bytes: what came before stays written, nothing after is tried, and the
// file of answers is left right after the last one.
TEST_F(OutputToDescriptor, AnErrorInTheMiddleOfTheReportLosesTheRest)
{
  int ends[2];
  ASSERT_EQ(closeOnExecPipe(ends), 0);
  const int answers = fileHolding(sampleAnswers() + "next line\n");
  Output out = outputTo(ends[1]);
  unsigned char storage[16];
  Input in = inputFrom(answers, storage, sizeof storage, &out);
  const Answers given = askQuestions(in, out);
  finishInput(in);
  flushOutput(out); // the prompts the last answers did not wait for

  systemScript.writeLimit = 7;
  systemScript.writesBeforeError = 3;
  systemScript.nextWriteError = EIO;
  const int before = systemScript.writes;
  writeReport(out, given);
  flushOutput(out);
  writeText(out, "more");
  flushOutput(out);
  close(ends[1]);
  EXPECT_EQ(out.error, EIO);
  EXPECT_TRUE(outputLost(out));
  EXPECT_EQ(systemScript.writes - before, 4) << "a write was tried again";
  EXPECT_EQ(drained(ends[0]), prompts() + sampleReport().substr(0, 21));
  EXPECT_EQ(drained(answers), "\nnext line\n");
  close(ends[0]);
  close(answers);
}

} // namespace
