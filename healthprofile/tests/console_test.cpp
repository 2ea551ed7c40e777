/*
 * Exercises the output buffer and the readers on real descriptors: a memory file, pipes, a
 * directory and a device that refuses writes. Reads through a small buffer are compared with the
 * same reads over bytes already in memory, which serve as the reference. The pipe test ties the
 * two sides together, since an Input given an Output must flush it before it waits for more bytes.
 */
#include "console.h"

#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "scan.h"

namespace {

// What the buffer still holds, not what has reached the descriptor.
std::string written(const Output& out) { return {out.bytes, out.length}; }

TEST(Output, InMemoryKeepsWhatFitsAndDropsTheRest)
{
  Output out = outputTo(-1);
  // One byte of room is left, so b fits and c is dropped.
  writeText(out, std::string(kOutputSize - 1, 'a'));
  writeText(out, "bc");
  EXPECT_EQ(out.length, kOutputSize);
  EXPECT_EQ(out.bytes[kOutputSize - 1], 'b');
}

int fileHolding(const std::string& bytes)
{
  const int fd = memfd_create("input", 0);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(write(fd, bytes.data(), bytes.size()),
            static_cast<ssize_t>(bytes.size()));
  // Writing left the offset at the end, where the first read would find nothing.
  lseek(fd, 0, SEEK_SET);
  return fd;
}

// Forty rounds of every kind of read, more than the text holds, each
// written down.
std::string readAll(Input& in)
{
  std::string log;
  for (int i = 0; i < 40; ++i) {
    if (const auto v = readInt(in))
      log += "i" + std::to_string(*v) + " ";
    else
      log += "i- ";
    if (const auto v = readDouble(in)) {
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
  // Each capacity is shorter than the text, so refills fall in different places; at 1, every word
  // or number of several bytes is split between reads.
  for (const std::size_t capacity : {1U, 2U, 3U, 7U, 64U}) {
    const int fd = fileHolding(text);
    std::vector<unsigned char> storage(capacity);
    Input in = inputFrom(fd, storage.data(), capacity, nullptr);
    EXPECT_EQ(readAll(in), expected) << "capacity " << capacity;
    close(fd);
  }
}

TEST(InputFromDescriptor, FlushesPendingOutputBeforeItReads)
{
  int answers[2];
  int prompts[2];
  ASSERT_EQ(pipe(answers), 0);
  // Non-blocking, so that a missing flush shows as a failed read below rather than a hang.
  ASSERT_EQ(pipe2(prompts, O_NONBLOCK), 0);
  Output out = outputTo(prompts[1]);
  unsigned char storage[16];
  Input in = inputFrom(answers[0], storage, sizeof storage, &out);

  writeText(out, "Height (inches): ");
  ASSERT_EQ(write(answers[1], "70 180\n", 7), 7);
  EXPECT_EQ(readInt(in), 70);
  char seen[64] = {};
  EXPECT_EQ(read(prompts[0], seen, sizeof seen), 17);
  EXPECT_STREQ(seen, "Height (inches): ");

  // The next answer is already there: nothing needs flushing or waiting.
  writeText(out, "Weight (pounds): ");
  // Both answers came in one write of 7 bytes and fit in storage together.
  EXPECT_EQ(readInt(in), 180);
  EXPECT_EQ(written(out), "Weight (pounds): ");
  for (const int fd : {answers[0], answers[1], prompts[0], prompts[1]})
    close(fd);
}

TEST(InputFromDescriptor, AReadErrorIsTheEndOfInput)
{
  // A directory can be opened, but reading it fails.
  const int fd = open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  unsigned char storage[16];
  Input in = inputFrom(fd, storage, sizeof storage, nullptr);
  EXPECT_EQ(readInt(in), std::nullopt);
  EXPECT_TRUE(in.ended);
  EXPECT_EQ(readDouble(in), std::nullopt);
  close(fd);
}

TEST(OutputToDescriptor, AFailedWriteIsDroppedQuietly)
{
  const int fd = open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  Output out = outputTo(fd);
  writeText(out, std::string(3 * kOutputSize, 'z'));
  flushOutput(out);
  // Refused bytes are discarded, not kept for another try.
  EXPECT_EQ(out.length, 0U);
  close(fd);
}

} // namespace
