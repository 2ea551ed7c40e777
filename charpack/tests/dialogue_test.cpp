/*
 * Runs the whole dialogue in memory, with no process, pipe or terminal, and compares the text it
 * writes byte for byte. A table of inputs goes through one parameterised test, which joins the
 * prompt to the row's expected text. The expected texts are built from digits written out by hand,
 * so they don't depend on the program's own conversion. A separate test looks at the input
 * afterwards, to see how much of it was taken.
 */
#include "dialogue.h"

#include <string>

#include <gtest/gtest.h>

#include "rows.h"

namespace {

// Descriptor -1 makes the output keep its bytes in memory, so nothing needs flushing before they
// are read back. The result is built from pointer and length because a dialogue may hold zero
// bytes, at which a C string would end.
std::string converse(const std::string& typed)
{
  Output out = outputTo(-1);
  Input in = inputFromBytes(typed);
  runDialogue(in, out);
  return {out.bytes, out.length};
}

// Starting from a std::string makes + append c as a character, even when it is zero. The digits
// are passed in rather than worked out: a zero byte has none, so its line ends right after the
// colon and space.
std::string line(char c, const std::string& digits)
{
  return std::string("'") + c + "' in binary: " + digits + "\n";
}

// The typed bytes are a std::string so that a row can hold zero bytes, given with an explicit
// length.
struct RunCase {
  const char* name;
  std::string typed;
  std::string shown; // everything after the prompt
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of RunCase.
void PrintTo(const RunCase& c, std::ostream* os)
{
  *os << c.name << " {typed " << shown(c.typed) << ", shown " << shown(c.shown)
      << "}";
}

class WholeRun : public testing::TestWithParam<RunCase> {};

TEST_P(WholeRun, PromptLinesAndPackedWord)
{
  EXPECT_EQ(converse(GetParam().typed),
            "Enter 4 characters: " + GetParam().shown);
}

// The packed word is 0x61626364, first character in the highest byte; its leading zero is dropped,
// which leaves 31 digits.
const std::string kAbcd = line('a', "1100001") + line('b', "1100010") +
                          line('c', "1100011") + line('d', "1100100") +
                          "Packing...\n1100001011000100110001101100100\n";

// 0xE9 as a negative char widened to 32 bits: 24 ones, then 11101001.
const std::string kHigh = "11111111111111111111111111101001";

// A high byte's sign bits flip the bytes packed above it: in HighLast, 0x61626300 XOR 0xFFFFFFE9
// gives 0x9E9D9CE9. In FourHighBytes the flips partly cancel, leaving 0x00FF00FF, shown as 24
// digits. A high first byte has nothing above it to change.
INSTANTIATE_TEST_SUITE_P(
    Dialogue, WholeRun,
    testing::Values(
        RunCase{"Sample", "abcd\n", kAbcd},
        RunCase{"MoreThanFour", "abcdef\n", kAbcd},
        RunCase{"Blanks", "a b \n",
                line('a', "1100001") + line(' ', "100000") +
                    line('b', "1100010") + line(' ', "100000") +
                    "Packing...\n1100001001000000110001000100000\n"},
        // The line feed read for the third character splits its line.
        RunCase{"ShortLine", "ab\nc\n",
                line('a', "1100001") + line('b', "1100010") +
                    "'\n' in binary: 1010\n" + line('c', "1100011") +
                    "Packing...\n1100001011000100000101001100011\n"},
        RunCase{"HighLast", "abc\xE9",
                line('a', "1100001") + line('b', "1100010") +
                    line('c', "1100011") + line('\xE9', kHigh) +
                    "Packing...\n10011110100111011001110011101001\n"},
        RunCase{"HighFirst",
                "\xE9"
                "bcd",
                line('\xE9', kHigh) + line('b', "1100010") +
                    line('c', "1100011") + line('d', "1100100") +
                    "Packing...\n11101001011000100110001101100100\n"},
        RunCase{"HighSecond",
                "a\xE9"
                "cd",
                line('a', "1100001") + line('\xE9', kHigh) +
                    line('c', "1100011") + line('d', "1100100") +
                    "Packing...\n10011110111010010110001101100100\n"},
        RunCase{"HighThird",
                "ab\xE9"
                "d",
                line('a', "1100001") + line('b', "1100010") +
                    line('\xE9', kHigh) + line('d', "1100100") +
                    "Packing...\n10011110100111011110100101100100\n"},
        RunCase{"FourHighBytes", "\xFF\xFF\xFF\xFF",
                line('\xFF', std::string(32, '1')) +
                    line('\xFF', std::string(32, '1')) +
                    line('\xFF', std::string(32, '1')) +
                    line('\xFF', std::string(32, '1')) +
                    "Packing...\n111111110000000011111111\n"},
        // A zero byte is written between the apostrophes, not cut short.
        RunCase{"ZeroBytes", std::string(4, '\0'),
                line('\0', "") + line('\0', "") + line('\0', "") +
                    line('\0', "") + "Packing...\n\n"},
        RunCase{"ZeroByteAmongLetters", std::string("a\0cd", 4),
                line('a', "1100001") + line('\0', "") + line('c', "1100011") +
                    line('d', "1100100") +
                    "Packing...\n1100001000000000110001101100100\n"},
        // Characters that input ended before are zero bytes.
        RunCase{"EndsAtOnce", "",
                line('\0', "") + line('\0', "") + line('\0', "") +
                    line('\0', "") + "Packing...\n\n"},
        RunCase{"EndsAfterOne", "a",
                line('a', "1100001") + line('\0', "") + line('\0', "") +
                    line('\0', "") +
                    "Packing...\n1100001000000000000000000000000\n"},
        RunCase{"EndsAfterTwo", "ab",
                line('a', "1100001") + line('b', "1100010") + line('\0', "") +
                    line('\0', "") +
                    "Packing...\n1100001011000100000000000000000\n"},
        RunCase{"EndsAfterThree", "abc",
                line('a', "1100001") + line('b', "1100010") +
                    line('c', "1100011") + line('\0', "") +
                    "Packing...\n1100001011000100110001100000000\n"}),
    rowName<RunCase>);

TEST(Dialogue, LeavesWhatFollowsTheFourthByteUnread)
{
  Output out = outputTo(-1);
  const std::string typed = "abcdef\n";
  Input in = inputFromBytes(typed);
  runDialogue(in, out);
  // What lies between next and end is still unread: three of the seven bytes, the line feed among
  // them.
  EXPECT_EQ(std::string(in.next, in.end), "ef\n");
}

} // namespace
