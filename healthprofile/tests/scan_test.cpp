/*
 * Checks the readers that take integers, reals and words from typed text. A row has two sides:
 * what the read returns, and which bytes it leaves, because the next read starts where this one
 * stopped and a failed read does not put back what it took. The tests build an Input over the
 * row's text, make one read and compare the remainder through unread. A failed number read appears
 * as an empty optional from taken. Reals are compared by their bits, with literals for short texts
 * and with strtod for those of hundreds of digits.
 */
#include "scan.h"
#include "taken.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "rows.h"

namespace {

// This is the whole remainder only because these inputs hold their full text in memory; an Input
// refilled from a descriptor would show just what is buffered. The explicit length lets zero bytes
// through.
std::string unread(const Input& in)
{
  return {reinterpret_cast<const char*>(in.next),
          static_cast<std::size_t>(in.end - in.next)};
}

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// --- readInt ---------------------------------------------------------------

struct IntCase {
  const char* name;
  std::string text;
  // Empty where the read has to fail; rest is checked all the same.
  std::optional<std::int32_t> value;
  std::string rest; // what the next read meets
};

void PrintTo(const IntCase& c, std::ostream* os)
{
  *os << c.name << " {" << shown(c.text) << " to " << shown(c.value)
      << ", leaving " << shown(c.rest) << "}";
}

class ReadInt : public testing::TestWithParam<IntCase> {};

TEST_P(ReadInt, TakesWhatCanContinueAnInteger)
{
  const IntCase& c = GetParam();
  Input in = inputFromBytes(c.text);
  EXPECT_EQ(taken(readInt, in), c.value);
  EXPECT_EQ(unread(in), c.rest);
}

// In "--5" the first minus is taken before the second ends the read, so a further read would give
// -5. The zero-byte row passes a length of 3, since a string built from the bare literal would end
// at the zero and be empty. A number out of range must still be consumed whole, or its leftover
// digits would be taken for the next answer.
INSTANTIATE_TEST_SUITE_P(
    Scan, ReadInt,
    testing::Values(
        IntCase{"Plain", "42", 42, ""},
        IntCase{"AfterEveryKindOfWhiteSpace", " \t\n\v\f\r-17x", -17, "x"},
        IntCase{"PlusSign", "+5 6", 5, " 6"},
        IntCase{"LeadingZeros", "007", 7, ""},
        IntCase{"ThousandLeadingZeros", std::string(1000, '0') + "70", 70, ""},
        // Nothing that can begin a number: only the white space is taken.
        IntCase{"Letter", "x", std::nullopt, "x"},
        IntCase{"WordAfterBlanks", "  tall", std::nullopt, "tall"},
        IntCase{"DecimalPoint", ".5", std::nullopt, ".5"},
        IntCase{"Empty", "", std::nullopt, ""},
        IntCase{"OnlyWhiteSpace", "   ", std::nullopt, ""},
        IntCase{"ZeroByte", std::string("\0 5", 3), std::nullopt,
                std::string("\0 5", 3)},
        // A sign with no digit is taken, and the read fails.
        IntCase{"LoneMinus", "-", std::nullopt, ""},
        IntCase{"MinusThenLetter", "-x", std::nullopt, "x"},
        IntCase{"TwoMinuses", "--5", std::nullopt, "-5"},
        IntCase{"SignThenBlank", "+ 5", std::nullopt, " 5"},
        // Only what can continue the number is taken.
        IntCase{"HyphenatedDate", "2024-05-06", 2024, "-05-06"},
        IntCase{"DecimalFraction", "1.5", 1, ".5"},
        IntCase{"HexadecimalPrefix", "0x10", 0, "x10"},
        IntCase{"DigitsThenLetters", "12abc", 12, "abc"},
        // Beyond the 32-bit range: clamped, every digit taken.
        IntCase{"Largest", "2147483647", kMax, ""},
        IntCase{"OneAboveLargest", "2147483648", kMax, ""},
        IntCase{"Smallest", "-2147483648", kMin, ""},
        IntCase{"OneBelowSmallest", "-2147483649", kMin, ""},
        IntCase{"ElevenDigits", "99999999999", kMax, ""},
        IntCase{"FiveHundredNines", std::string(500, '9') + " 7", kMax, " 7"},
        IntCase{"FiveHundredNinesNegative", "-" + std::string(500, '9'), kMin,
                ""}),
    rowName<IntCase>);

// --- readDouble: which text makes a real -------------------------------------

struct DoubleCase {
  const char* name;
  std::string text;
  std::optional<double> value;
  std::string rest;
};

void PrintTo(const DoubleCase& c, std::ostream* os)
{
  *os << c.name << " {" << shown(c.text) << " to " << shown(c.value)
      << ", leaving " << shown(c.rest) << "}";
}

class ReadDouble : public testing::TestWithParam<DoubleCase> {};

TEST_P(ReadDouble, TakesWhatCanContinueADecimalReal)
{
  const DoubleCase& c = GetParam();
  Input in = inputFromBytes(c.text);
  const std::optional<double> value = taken(readDouble, in);
  // Has to stop the test on a mismatch: the code below reads *c.value whenever value is present,
  // and in a row that expects failure there is none.
  ASSERT_EQ(value.has_value(), c.value.has_value()) << c.text;
  if (value) {
    // Bit for bit, so that -0 and 0 differ.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*value),
              std::bit_cast<std::uint64_t>(*c.value))
        << c.text << " read as " << *value;
  }
  EXPECT_EQ(unread(in), c.rest);
}

// An exponent mark commits the read: "1e 180" fails with "1e" already gone, where strtod would
// return 1 and stop before the e. The hexadecimal row differs from strtod too, which would read
// "0x10" as 16.
INSTANTIATE_TEST_SUITE_P(
    Scan, ReadDouble,
    testing::Values(
        DoubleCase{"Whole", "70", 70.0, ""},
        DoubleCase{"CarriageReturnsAround", " \r\n72.5\r\n", 72.5, "\r\n"},
        DoubleCase{"DecimalComma", "72,5", 72.0, ",5"},
        DoubleCase{"NoWholePart", ".5", 0.5, ""},
        DoubleCase{"NoFraction", "5.", 5.0, ""},
        DoubleCase{"MinusZero", "-0", -0.0, ""},
        DoubleCase{"SignedExponent", "+1e3", 1000.0, ""},
        DoubleCase{"CapitalExponentMark", "1E-2x", 0.01, "x"},
        DoubleCase{"Height", "56.24", 56.24, ""},
        DoubleCase{"TwoPoints", "1.2.3", 1.2, ".3"},
        DoubleCase{"SecondExponentMark", "1e5e", 1e5, "e"},
        DoubleCase{"ThousandLeadingZeros", std::string(1000, '0') + "70", 70.0,
                   ""},
        // Nothing that can begin a number: nothing but white space taken.
        DoubleCase{"Word", "tall", std::nullopt, "tall"},
        DoubleCase{"Infinity", "inf", std::nullopt, "inf"},
        DoubleCase{"NotANumber", " nan", std::nullopt, "nan"},
        DoubleCase{"ExponentAlone", "e5", std::nullopt, "e5"},
        DoubleCase{"Empty", "", std::nullopt, ""},
        // Begun but not whole: what was taken stays taken.
        DoubleCase{"LoneMinus", "-", std::nullopt, ""},
        DoubleCase{"LonePoint", ".", std::nullopt, ""},
        DoubleCase{"MinusPointLetter", "-.x", std::nullopt, "x"},
        DoubleCase{"ExponentWithoutDigits", "1e", std::nullopt, ""},
        DoubleCase{"ExponentSignWithoutDigits", "1e+", std::nullopt, ""},
        DoubleCase{"ExponentSignThenLetter", "1e-x", std::nullopt, "x"},
        DoubleCase{"ExponentMarkThenBlank", "1e 180", std::nullopt, " 180"},
        // Decimal only.
        DoubleCase{"HexadecimalPrefix", "0x10", 0.0, "x10"}),
    rowName<DoubleCase>);

// --- readDouble: numbers of more digits than are kept ------------------------

// Rows whose value is what strtod makes of the whole text, up to rest.
struct LongCase {
  const char* name;
  std::string text;
  // Must be the exact tail of text, because the number given to strtod is text without its last
  // rest.size() bytes.
  std::string rest;
};

void PrintTo(const LongCase& c, std::ostream* os)
{
  *os << c.name << " {" << shown(c.text) << ", leaving " << shown(c.rest)
      << "}";
}

class ReadLongDouble : public testing::TestWithParam<LongCase> {};

// strtod sees the number alone, readDouble the whole text, and both must give the same bits. The
// expected value is thus as exact as the C library's strtod.
TEST_P(ReadLongDouble, RoundsAsTheWholeTextDoes)
{
  const LongCase& c = GetParam();
  const std::string number = c.text.substr(0, c.text.size() - c.rest.size());
  char* end = nullptr;
  const double expected = std::strtod(number.c_str(), &end);
  // Catches a row that strtod reads only in part, where expected would be the value of a shorter
  // number.
  ASSERT_EQ(*end, '\0') << "the row's number is not all a decimal";
  Input in = inputFromBytes(c.text);
  const std::optional<double> value = taken(readDouble, in);
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(std::bit_cast<std::uint64_t>(*value),
            std::bit_cast<std::uint64_t>(expected))
      << "read as " << shown(*value) << ", not " << shown(expected);
  EXPECT_EQ(unread(in), c.rest);
}

// Runs are given by count so that an exponent can be checked against them: "1" + zeros(1000) +
// "e-1000" is 1, and a reader that dropped some of the zeros without raising the exponent would
// give a smaller power of ten.
std::string zeros(std::size_t n) { return std::string(n, '0'); }

// 1 + 2^-53, halfway between 1 and the next double: ties go to 1, and any
// nonzero digit after it, however far, rounds up. The same digits without
// their point, and the number a little below.
const std::string kHalfway =
    "1.00000000000000011102230246251565404236316680908203125";
// Without the point 54 digits remain, and a row using them restores the scale through its
// exponent. The definition has to follow kHalfway, since these strings are built in the order they
// are defined.
const std::string kHalfwayDigits = "1" + kHalfway.substr(2);
const std::string kBelowHalfway =
    "1.00000000000000011102230246251565404236316680908203124";

// In DroppedDigitThenPoint, 54 halfway digits, 800 zeros and a 1 make 855 digits, so e-854 puts
// the point back after the first. The value lies just above the tie and rounds to 1 + 2^-52;
// forgetting the last 1 would leave the tie and give 1. With kBelowHalfway the far 9 must not lift
// the number to the tie, and the result is 1. Changing the count of digits before the point means
// changing the exponent with it.
INSTANTIATE_TEST_SUITE_P(
    Scan, ReadLongDouble,
    testing::Values(
        // Zeros after the kept digits still count in the whole part.
        LongCase{"ZerosAfterOne", "1" + zeros(1000) + "e-1000", ""},
        LongCase{"ZerosAfterSeventy", "7" + zeros(1001) + "e-1000 x", " x"},
        LongCase{"ZerosAfterKeptDigits",
                 std::string(800, '3') + zeros(200) + "e-1000", ""},
        LongCase{"ZerosAfterKeptDigitsThenPoint",
                 std::string(799, '7') + zeros(300) + ".000e-1098", ""},
        LongCase{"ZerosAfterKeptDigitsBesideAFraction",
                 "12" + zeros(900) + ".5e-900", ""},
        LongCase{"ZerosAfterAFractionsKeptDigits",
                 "0." + std::string(850, '9') + zeros(500) + "e1", ""},
        LongCase{"ZerosAfterLeadingFractionZeros",
                 "0." + zeros(1000) + "7" + zeros(1000) + "e1001", ""},
        LongCase{"ZerosOnlyThenExponent",
                 zeros(2000) + "." + zeros(2000) + "e99999", ""},
        // A nonzero digit dropped from a tie rounds it up, whatever follows.
        LongCase{"HalfwayTiesToEven", kHalfway + zeros(1000), ""},
        LongCase{"HalfwayBelowAfterZeros", kBelowHalfway + zeros(900) + "9",
                 ""},
        LongCase{"HalfwayThenDroppedDigitInTheFraction",
                 kHalfway + zeros(800) + "1", ""},
        LongCase{"HalfwayThenDroppedDigitThenZeros",
                 kHalfway + zeros(800) + "1" + zeros(500), ""},
        LongCase{"HalfwayThenDroppedDigitThenExponent",
                 kHalfway + zeros(800) + "1e0", ""},
        LongCase{"HalfwayThenDroppedDigitThenZerosAndExponent",
                 kHalfway + zeros(800) + "1" + zeros(300) + "E+0 ", " "},
        LongCase{"DroppedDigitThenPoint",
                 kHalfwayDigits + zeros(800) + "1.e-854", ""},
        LongCase{"DroppedDigitThenPointAndZeros",
                 kHalfwayDigits + zeros(800) + "1." + zeros(1000) + "e-854",
                 ""},
        LongCase{"DroppedDigitThenZerosPointAndZeros",
                 kHalfwayDigits + zeros(800) + "1" + zeros(100) + "." +
                     zeros(100) + "e-954",
                 ""},
        LongCase{"DroppedDigitThenExponent",
                 kHalfwayDigits + zeros(800) + "1e-854", ""},
        LongCase{"NoDroppedDigitThenPointAndZeros",
                 kHalfwayDigits + zeros(801) + "." + zeros(1000) + "e-854", ""},
        LongCase{"NegativeDroppedDigitThenPointAndZeros",
                 "-" + kHalfwayDigits + zeros(800) + "1." + zeros(10) + "e-854",
                 ""},
        // Where the kept digits end at the point.
        LongCase{"KeptDigitsEndAtThePoint",
                 kHalfwayDigits + zeros(800 - kHalfwayDigits.size()) + "." +
                     zeros(50) + "1e-799",
                 ""},
        // The exponent at its bound, after every digit that is kept.
        LongCase{"KeptDigitsAndTheLeastExponent",
                 std::string(801, '1') + "e-200000", ""},
        LongCase{"KeptDigitsAndTheGreatestExponent",
                 std::string(801, '1') + "e+200000", ""},
        // 0.1 times ten to the 100000th power and to the -100000th.
        LongCase{"PowerOfAHundredThousand", "1e99999", ""},
        LongCase{"PowerOfMinusAHundredThousand", "1e-100001", ""},
        LongCase{"LeadingZerosThenTie",
                 zeros(900) + kHalfway + zeros(800) + "1", ""}),
    rowName<LongCase>);

// --- readWord --------------------------------------------------------------

struct WordCase {
  const char* name;
  std::string text;
  bool read;
  std::string word; // what the field holds afterwards
  std::string rest;
};

void PrintTo(const WordCase& c, std::ostream* os)
{
  *os << c.name << " {" << shown(c.text) << ": read " << shown(c.read)
      << ", word " << shown(c.word) << ", leaving " << shown(c.rest) << "}";
}

class ReadWord : public testing::TestWithParam<WordCase> {};

TEST_P(ReadWord, TakesOneWordAndWhatDoesNotFitOfIt)
{
  const WordCase& c = GetParam();
  char field[12];
  // Rows that expect "untouched" show that a failed read leaves the field as it was. Of its 12
  // bytes, a word can fill 11, the last being kept for the terminating zero.
  std::memcpy(field, "untouched", 10);
  Input in = inputFromBytes(c.text);
  EXPECT_EQ(readWord(in, field, sizeof field), c.read);
  // std::string(field) runs to the first zero byte, so a missing terminator has to end the test
  // here, before anything reads past the array.
  ASSERT_NE(std::memchr(field, '\0', sizeof field), nullptr);
  EXPECT_EQ(std::string(field), c.word);
  EXPECT_EQ(unread(in), c.rest);
}

// From "123456789012345 next" the first 11 bytes are stored and 2345 is taken but dropped; left
// unread, it would become the next word. A zero byte does not end a word as white space does: the
// b behind it is consumed too, though the comparison sees only what precedes the zero.
INSTANTIATE_TEST_SUITE_P(
    Scan, ReadWord,
    testing::Values(
        WordCase{"FirstOfTwo", "  First Last", true, "First", " Last"},
        WordCase{"CarriageReturnsAround", "\r\nFemale\r\n", true, "Female",
                 "\r\n"},
        WordCase{"FillsTheField", "12345678901", true, "12345678901", ""},
        WordCase{"TooLong", "123456789012345 next", true, "12345678901",
                 " next"},
        WordCase{"TenThousandBytes", std::string(10000, 'x') + "\tnext", true,
                 std::string(11, 'x'), "\tnext"},
        WordCase{"Empty", "", false, "untouched", ""},
        WordCase{"OnlyWhiteSpace", " \t\n", false, "untouched", ""},
        WordCase{"ZeroByteInside", std::string("a\0b c", 5), true, "a", " c"},
        WordCase{"ZeroByteFirst", std::string("\0b c", 4), true, "", " c"}),
    rowName<WordCase>);

// The table compares up to the first zero byte and cannot see the b stored behind it. Here four
// bytes are compared: a, the typed zero, b and the terminator.
TEST(ReadWord, KeepsAZeroByteInsideTheWord)
{
  char field[8];
  const std::string typed("a\0b c", 5);
  Input in = inputFromBytes(typed);
  ASSERT_TRUE(readWord(in, field, sizeof field));
  EXPECT_EQ(std::string(field, 4), std::string("a\0b\0", 4));
}

} // namespace
