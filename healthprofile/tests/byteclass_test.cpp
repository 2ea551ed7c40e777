// Where a run of bytes of one class ends, on every class, at every offset
// and length, ended by every byte that is not of the class.
#include "byteclass.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rows.h"

namespace {

TEST(ByteClass, WhiteSpaceAndDigitsAsTheCLocaleHasThem)
{
  for (int c = -1; c < 256; ++c) {
    const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\v' ||
                       c == '\f' || c == '\r';
    EXPECT_EQ(isSpace(c), space) << c;
    EXPECT_EQ(isDigit(c), c >= '0' && c <= '9') << c;
  }
}

struct ClassCase {
  const char* name;
  ByteClass of;
  std::string members;   // bytes of the class
  std::string strangers; // bytes that end a run of it
};

void PrintTo(const ClassCase& c, std::ostream* os)
{
  *os << c.name << " {class " << static_cast<int>(c.of) << ", members "
      << shown(c.members) << ", strangers " << shown(c.strangers) << "}";
}

class EndOfRun : public testing::TestWithParam<ClassCase> {};

// A run of members of every length from 0 to 200, at every offset from 0
// to 40 into the buffer, ended by each stranger in turn, or by the end of
// the bytes looked at.
TEST_P(EndOfRun, StopsAtTheFirstByteOfAnotherClass)
{
  const ClassCase& c = GetParam();
  std::vector<unsigned char> bytes(300);
  for (std::size_t offset = 0; offset <= 40; ++offset) {
    for (std::size_t length = 0; length <= 200; ++length) {
      for (std::size_t i = 0; i < length; ++i)
        bytes[offset + i] = static_cast<unsigned char>(
            c.members[(offset + i) % c.members.size()]);
      const unsigned char* p = bytes.data() + offset;
      const unsigned char* runEnd = p + length;
      // Ended by the end of what is looked at.
      ASSERT_EQ(endOfRun(c.of, p, runEnd), runEnd) << offset << " " << length;
      for (const char stranger : c.strangers) {
        bytes[offset + length] = static_cast<unsigned char>(stranger);
        const unsigned char* end = bytes.data() + bytes.size();
        ASSERT_EQ(endOfRun(c.of, p, end), runEnd)
            << offset << " " << length << " " << int{stranger};
      }
    }
  }
}

std::string allBytes(bool (*keep)(int))
{
  std::string bytes;
  for (int c = 0; c < 256; ++c) {
    if (keep(c))
      bytes += static_cast<char>(c);
  }
  return bytes;
}

bool notSpace(int c) { return !isSpace(c); }
bool notDigit(int c) { return !isDigit(c); }
bool notZero(int c) { return c != '0'; }

INSTANTIATE_TEST_SUITE_P(
    ByteClass, EndOfRun,
    testing::Values(
        ClassCase{"Space", ByteClass::kSpace, " \t\n\v\f\r",
                  allBytes(notSpace)},
        // Blanks alone, which the scan looks at in a way of its own.
        ClassCase{"Blanks", ByteClass::kSpace, " ", allBytes(notSpace)},
        ClassCase{"BlanksAndALineFeed", ByteClass::kSpace,
                  std::string(50, ' ') + "\n", allBytes(notSpace)},
        ClassCase{"Word", ByteClass::kWord, allBytes(notSpace), " \t\n\v\f\r"},
        ClassCase{"Digit", ByteClass::kDigit, "0123456789", allBytes(notDigit)},
        ClassCase{"Zero", ByteClass::kZero, "0", allBytes(notZero)}),
    rowName<ClassCase>);

} // namespace
