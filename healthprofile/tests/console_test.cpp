#include "console.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

std::string unread(const Input& in)
{
  return {reinterpret_cast<const char*>(in.next),
          static_cast<std::size_t>(in.end - in.next)};
}

std::string written(const Output& out) { return {out.bytes, out.length}; }

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// --- readInt ---------------------------------------------------------------

struct IntCase {
  std::string text;
  std::optional<std::int32_t> value;
  std::string rest; // what the next read meets
};

// Test names show the typed text, shortened and with its controls escaped.
std::string shown(const std::string& text)
{
  std::string out;
  for (const char c : text.substr(0, 24)) {
    if (c == '\n')
      out += "\\n";
    else if (static_cast<unsigned char>(c) < ' ')
      out += "\\x" + std::to_string(static_cast<unsigned char>(c));
    else
      out += c;
  }
  if (text.size() > 24)
    out += "... (" + std::to_string(text.size()) + " bytes)";
  return '"' + out + '"';
}

void PrintTo(const IntCase& c, std::ostream* os) { *os << shown(c.text); }

class ReadInt : public testing::TestWithParam<IntCase> {};

TEST_P(ReadInt, TakesWhatCanContinueAnInteger)
{
  const IntCase& c = GetParam();
  Input in = inputFromBytes(c.text);
  EXPECT_EQ(readInt(in), c.value);
  EXPECT_EQ(unread(in), c.rest);
}

INSTANTIATE_TEST_SUITE_P(
    Console, ReadInt,
    testing::Values(
        IntCase{"42", 42, ""}, IntCase{" \t\n\v\f\r-17x", -17, "x"},
        IntCase{"+5 6", 5, " 6"}, IntCase{"007", 7, ""},
        IntCase{std::string(1000, '0') + "70", 70, ""},
        // Nothing that can begin a number: only the white space is taken.
        IntCase{"x", std::nullopt, "x"},
        IntCase{"  tall", std::nullopt, "tall"},
        IntCase{".5", std::nullopt, ".5"}, IntCase{"", std::nullopt, ""},
        IntCase{"   ", std::nullopt, ""},
        IntCase{std::string("\0 5", 3), std::nullopt, std::string("\0 5", 3)},
        // A sign with no digit is taken, and the read fails.
        IntCase{"-", std::nullopt, ""}, IntCase{"-x", std::nullopt, "x"},
        IntCase{"--5", std::nullopt, "-5"}, IntCase{"+ 5", std::nullopt, " 5"},
        // Only what can continue the number is taken.
        IntCase{"2024-05-06", 2024, "-05-06"}, IntCase{"1.5", 1, ".5"},
        IntCase{"0x10", 0, "x10"}, IntCase{"12abc", 12, "abc"},
        // Beyond the 32-bit range: clamped, every digit taken.
        IntCase{"2147483647", kMax, ""}, IntCase{"2147483648", kMax, ""},
        IntCase{"-2147483648", kMin, ""}, IntCase{"-2147483649", kMin, ""},
        IntCase{"99999999999", kMax, ""},
        IntCase{std::string(500, '9') + " 7", kMax, " 7"},
        IntCase{"-" + std::string(500, '9'), kMin, ""}));

// --- readDouble ------------------------------------------------------------

struct DoubleCase {
  std::string text;
  std::optional<double> value;
  std::string rest;
};

void PrintTo(const DoubleCase& c, std::ostream* os) { *os << shown(c.text); }

class ReadDouble : public testing::TestWithParam<DoubleCase> {};

TEST_P(ReadDouble, TakesWhatCanContinueADecimalReal)
{
  const DoubleCase& c = GetParam();
  Input in = inputFromBytes(c.text);
  const std::optional<double> value = readDouble(in);
  ASSERT_EQ(value.has_value(), c.value.has_value()) << c.text;
  if (value) {
    // Bit for bit, so that -0 and 0 differ.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*value),
              std::bit_cast<std::uint64_t>(*c.value))
        << c.text << " read as " << *value;
  }
  EXPECT_EQ(unread(in), c.rest);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Console, ReadDouble,
    testing::Values(
        DoubleCase{"70", 70.0, ""}, DoubleCase{" \r\n72.5\r\n", 72.5, "\r\n"},
        DoubleCase{"72,5", 72.0, ",5"}, DoubleCase{".5", 0.5, ""},
        DoubleCase{"5.", 5.0, ""}, DoubleCase{"-0", -0.0, ""},
        DoubleCase{"+1e3", 1000.0, ""}, DoubleCase{"1E-2x", 0.01, "x"},
        DoubleCase{"56.24", 56.24, ""}, DoubleCase{"1.2.3", 1.2, ".3"},
        DoubleCase{"1e5e", 1e5, "e"},
        DoubleCase{std::string(1000, '0') + "70", 70.0, ""},
        // Nothing that can begin a number: nothing but white space taken.
        DoubleCase{"tall", std::nullopt, "tall"},
        DoubleCase{"inf", std::nullopt, "inf"},
        DoubleCase{" nan", std::nullopt, "nan"},
        DoubleCase{"e5", std::nullopt, "e5"}, DoubleCase{"", std::nullopt, ""},
        // Begun but not whole: what was taken stays taken.
        DoubleCase{"-", std::nullopt, ""}, DoubleCase{".", std::nullopt, ""},
        DoubleCase{"-.x", std::nullopt, "x"},
        DoubleCase{"1e", std::nullopt, ""}, DoubleCase{"1e+", std::nullopt, ""},
        DoubleCase{"1e-x", std::nullopt, "x"},
        DoubleCase{"1e 180", std::nullopt, " 180"},
        // Decimal only.
        DoubleCase{"0x10", 0.0, "x10"},
        // Rounded to nearest, halfway cases to even.
        DoubleCase{"9007199254740993", 9007199254740992.0, ""},
        DoubleCase{"9007199254740995", 9007199254740996.0, ""},
        DoubleCase{"9007199254740993." + std::string(900, '0'),
                   9007199254740992.0, ""},
        DoubleCase{"9007199254740993." + std::string(900, '0') + "1",
                   9007199254740994.0, ""},
        DoubleCase{"2.2250738585072011e-308", 2.2250738585072011e-308, ""},
        DoubleCase{"4.9e-324", std::numeric_limits<double>::denorm_min(), ""},
        DoubleCase{"2e-324", 0.0, ""},
        DoubleCase{"1.7976931348623157e308", std::numeric_limits<double>::max(),
                   ""},
        DoubleCase{"1.7976931348623159e308", kInf, ""},
        DoubleCase{"1" + std::string(400, '0'), kInf, ""},
        DoubleCase{"-1e400", -kInf, ""},
        DoubleCase{"1e-99999999999999999999", 0.0, ""},
        DoubleCase{"1e99999999999999999999", kInf, ""},
        DoubleCase{"0e99999999999999999999", 0.0, ""},
        DoubleCase{"0." + std::string(1000, '0') + "1e1001", 1.0, ""},
        DoubleCase{"1e" + std::string(1000, '0') + "2", 100.0, ""}));

TEST(ReadDouble, AgreesWithTheLibraryOnRandomDecimals)
{
  std::mt19937_64 random(20241221);
  const auto below = [&](std::uint64_t n) { return random() % n; };
  for (int i = 0; i < 200000; ++i) {
    std::string text;
    const std::uint64_t digits = 1 + below(i % 10 == 0 ? 900 : 25);
    for (std::uint64_t k = 0; k < digits; ++k)
      text += static_cast<char>('0' + below(10));
    text.insert(below(digits + 1), ".");
    if (below(2) != 0)
      text += "e" + std::to_string(static_cast<int>(below(700)) - 350);
    Input in = inputFromBytes(text);
    const std::optional<double> value = readDouble(in);
    ASSERT_TRUE(value.has_value()) << text;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(*value),
              std::bit_cast<std::uint64_t>(std::strtod(text.c_str(), nullptr)))
        << text;
  }
}

// --- readWord --------------------------------------------------------------

struct WordCase {
  std::string text;
  bool read;
  std::string word; // what the field holds afterwards
  std::string rest;
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << shown(c.text); }

class ReadWord : public testing::TestWithParam<WordCase> {};

TEST_P(ReadWord, TakesOneWordAndWhatDoesNotFitOfIt)
{
  const WordCase& c = GetParam();
  char field[12];
  std::memcpy(field, "untouched", 10);
  Input in = inputFromBytes(c.text);
  EXPECT_EQ(readWord(in, field, sizeof field), c.read);
  ASSERT_NE(std::memchr(field, '\0', sizeof field), nullptr);
  EXPECT_EQ(std::string(field), c.word);
  EXPECT_EQ(unread(in), c.rest);
}

INSTANTIATE_TEST_SUITE_P(
    Console, ReadWord,
    testing::Values(WordCase{"  First Last", true, "First", " Last"},
                    WordCase{"\r\nFemale\r\n", true, "Female", "\r\n"},
                    WordCase{"12345678901", true, "12345678901", ""},
                    WordCase{"123456789012345 next", true, "12345678901",
                             " next"},
                    WordCase{std::string(10000, 'x') + "\tnext", true,
                             std::string(11, 'x'), "\tnext"},
                    WordCase{"", false, "untouched", ""},
                    WordCase{" \t\n", false, "untouched", ""},
                    WordCase{std::string("a\0b c", 5), true, "a", " c"}));

TEST(ReadWord, KeepsAZeroByteInsideTheWord)
{
  char field[8];
  const std::string typed("a\0b c", 5);
  Input in = inputFromBytes(typed);
  ASSERT_TRUE(readWord(in, field, sizeof field));
  EXPECT_EQ(std::string(field, 4), std::string("a\0b\0", 4));
}

// --- writing ---------------------------------------------------------------

struct FixedCase {
  double value;
  std::string text;
};

void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.text; }

class WriteFixed2 : public testing::TestWithParam<FixedCase> {};

TEST_P(WriteFixed2, TwoDecimalsRoundedHalfToEven)
{
  Output out = outputTo(-1);
  writeFixed2(out, GetParam().value);
  EXPECT_EQ(written(out), GetParam().text);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Console, WriteFixed2,
    testing::Values(
        FixedCase{180 * 703.0 / 4900, "25.82"}, FixedCase{186, "186.00"},
        FixedCase{139.5, "139.50"}, FixedCase{-902, "-902.00"},
        FixedCase{174.23 * 703.0 / 4900, "25.00"}, FixedCase{23.125, "23.12"},
        FixedCase{0.125, "0.12"}, FixedCase{0.375, "0.38"},
        FixedCase{0.005, "0.01"}, FixedCase{-0.001, "-0.00"},
        FixedCase{-0.0, "-0.00"}, FixedCase{0.0, "0.00"},
        FixedCase{std::numeric_limits<double>::denorm_min(), "0.00"},
        FixedCase{9007199254740993.0, "9007199254740992.00"},
        FixedCase{1e23, "99999999999999991611392.00"}, FixedCase{kInf, "inf"},
        FixedCase{-kInf, "-inf"}, FixedCase{kNaN, "nan"},
        FixedCase{-kNaN, "nan"}));

TEST(WriteFixed2, MatchesTheCLibraryOnEveryKindOfDouble)
{
  std::mt19937_64 random(7);
  for (int i = 0; i < 300000; ++i) {
    double value = 0;
    switch (i % 3) {
    case 0: // any bit pattern
      value = std::bit_cast<double>(random());
      break;
    case 1: // hundredths and the halves between them
      value = static_cast<double>(
                  static_cast<std::int64_t>(random() % 2000001) - 1000000) /
              800.0;
      break;
    default: // every scale near the decimal point
      value = std::ldexp(static_cast<double>(random() >> 11),
                         static_cast<int>(random() % 140) - 120);
    }
    if (std::isnan(value))
      continue;
    char expected[400];
    std::snprintf(expected, sizeof expected, "%.2f", value);
    Output out = outputTo(-1);
    writeFixed2(out, value);
    ASSERT_EQ(written(out), expected) << std::hexfloat << value;
  }
  for (const double value : {std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::max(), 1e308}) {
    char expected[400];
    std::snprintf(expected, sizeof expected, "%.2f", value);
    Output out = outputTo(-1);
    writeFixed2(out, value);
    EXPECT_EQ(written(out), expected);
  }
}

TEST(WriteInt, DecimalWithMinusSign)
{
  Output out = outputTo(-1);
  for (const std::int32_t value : {0, 7, -1, 2024, kMax, kMin}) {
    writeInt(out, value);
    writeText(out, " ");
  }
  EXPECT_EQ(written(out), "0 7 -1 2024 2147483647 -2147483648 ");
}

TEST(Output, InMemoryKeepsWhatFitsAndDropsTheRest)
{
  Output out = outputTo(-1);
  writeText(out, std::string(kOutputSize - 1, 'a'));
  writeText(out, "bc");
  EXPECT_EQ(out.length, kOutputSize);
  EXPECT_EQ(out.bytes[kOutputSize - 1], 'b');
}

// --- input from a descriptor -----------------------------------------------

int fileHolding(const std::string& bytes)
{
  const int fd = memfd_create("input", 0);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(write(fd, bytes.data(), bytes.size()),
            static_cast<ssize_t>(bytes.size()));
  lseek(fd, 0, SEEK_SET);
  return fd;
}

// Every read in turn, written down, until input runs out.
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
  EXPECT_EQ(readInt(in), 180);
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
  EXPECT_EQ(readInt(in), std::nullopt);
  EXPECT_EQ(in.fd, -1);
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
  EXPECT_EQ(out.length, 0U);
  close(fd);
}

} // namespace
