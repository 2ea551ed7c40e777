// A program's own reads of a Windows console (its system_windows.cpp),
// with the console's calls scripted: the typed text as the console's code
// page gives it, whatever the console's ReadFile would give; a line a
// read, a long one over several; characters whole across reads; and the
// run ended where Ctrl-C or Ctrl-Break stopped the read, or by the
// program's own handler of them.
#include "system.h"

#include <string>
#include <vector>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <gtest/gtest.h>

#include "console_script.h"
#include "rows.h"

namespace {

// A pipe that plays standard input's console: reading it as a file gives
// zero bytes, as a console's ReadFile does for characters beyond ASCII at
// some code pages.
class ConsoleReads : public testing::Test {
protected:
  void SetUp() override
  {
    consoleScript = ConsoleScript{};
    ASSERT_EQ(_pipe(ends, 4096, _O_BINARY), 0);
    const std::string zeros(64, '\0');
    ASSERT_EQ(_write(ends[1], zeros.data(), 64U), 64);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the runtime's own type
    consoleScript.handle = reinterpret_cast<void*>(_get_osfhandle(ends[0]));
  }

  void TearDown() override
  {
    // What the console still holds, so that the next test starts afresh.
    char rest[64];
    while (readSome(ends[0], rest, sizeof rest) > 0) {
    }
    consoleScript = ConsoleScript{};
    _close(ends[0]);
    _close(ends[1]);
  }

  // Every read of count bytes until the end of input, each as a text.
  std::vector<std::string> readsOf(std::size_t count)
  {
    std::vector<std::string> got;
    std::string bytes(count, '#');
    for (long n; (n = readSome(ends[0], bytes.data(), count)) > 0;)
      got.push_back(bytes.substr(0, static_cast<std::size_t>(n)));
    return got;
  }

  int ends[2] = {-1, -1};
};

struct CodePageCase {
  const char* name;
  unsigned codePage;
  std::string bytes; // of "José\r\n"
};

void PrintTo(const CodePageCase& c, std::ostream* os)
{
  *os << c.name << " {" << c.codePage << ", " << shown(c.bytes) << "}";
}

class AtCodePage : public ConsoleReads,
                   public testing::WithParamInterface<CodePageCase> {};

TEST_P(AtCodePage, GivesTheTypedTextAsTheConsolesCodePageHasIt)
{
  consoleScript.codePage = GetParam().codePage;
  consoleScript.reads = {{L"Jos\u00e9\r\n"}};
  EXPECT_EQ(readsOf(64), std::vector<std::string>{GetParam().bytes});
}

INSTANTIATE_TEST_SUITE_P(
    Console, AtCodePage,
    testing::Values(CodePageCase{"OemUnitedStates", 437, "Jos\x82\r\n"},
                    CodePageCase{"WesternEuropean", 1252, "Jos\xe9\r\n"},
                    CodePageCase{"Utf8", 65001, "Jos\xc3\xa9\r\n"}),
    rowName<CodePageCase>);

TEST_F(ConsoleReads, GiveALineARead)
{
  consoleScript.reads = {{L"ab\r\ncd\r\n"}, {L"ef\r\n"}};
  EXPECT_EQ(readsOf(64),
            (std::vector<std::string>{"ab\r\n", "cd\r\n", "ef\r\n"}));
}

// A line longer than a read fills each read, and the console is asked for
// a few KiB at a time however large the read.
TEST_F(ConsoleReads, GiveALongLineOverReadsThatEachFillTheBuffer)
{
  consoleScript.reads = {{std::wstring(5000, L'x') + L"\r\n"}};
  EXPECT_EQ(readsOf(4096),
            (std::vector<std::string>{std::string(4096, 'x'),
                                      std::string(904, 'x') + "\r\n"}));
  EXPECT_LE(consoleScript.largestRead, 2048U) << "units asked in one read";
}

// A character the console splits between two reads, a surrogate pair in
// UTF-16, arrives whole; and one whose bytes do not fit in what is left of
// a read comes whole over the next.
TEST_F(ConsoleReads, GiveEveryCharacterWhole)
{
  consoleScript.codePage = 65001;
  consoleScript.reads = {{L"a\xd83d"}, {L"\xde00\u00e9\r\n"}};
  EXPECT_EQ(readsOf(64),
            std::vector<std::string>{"a\xf0\x9f\x98\x80\xc3\xa9\r\n"});
  consoleScript.reads = {{L"\xd83d"}, {L"\xde00\u00e9\r\n"}};
  std::string bytes;
  for (const std::string& read : readsOf(3))
    bytes += read;
  EXPECT_EQ(bytes, "\xf0\x9f\x98\x80\xc3\xa9\r\n");
}

struct WidestCase {
  const char* name;
  std::vector<std::wstring> reads; // a line of 3-byte characters
  std::string bytes;               // all reads give
};

void PrintTo(const WidestCase& c, std::ostream* os)
{
  *os << c.name << " {" << c.reads.size() << " reads, " << shown(c.bytes)
      << "}";
}

class WidestCharacters : public ConsoleReads,
                         public testing::WithParamInterface<WidestCase> {};

// At code page 65001 a unit gives up to 3 bytes, and a read of the
// console may give as many units as it was asked for, with the first half
// of a pair kept from the read before: every byte of every read comes.
TEST_P(WidestCharacters, ComeWholeFromReadsThatFillTheirUnits)
{
  consoleScript.codePage = 65001;
  for (const std::wstring& read : GetParam().reads)
    consoleScript.reads.push_back({read});
  std::string bytes;
  for (const std::string& read : readsOf(4096))
    bytes += read;
  EXPECT_EQ(bytes, GetParam().bytes);
}

std::string euros(std::size_t count)
{
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i)
    bytes += "\xe2\x82\xac";
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Console, WidestCharacters,
    testing::Values(WidestCase{"EveryUnitOfARead",
                               {std::wstring(4096, L'\u20ac') + L"\r\n"},
                               euros(4096) + "\r\n"},
                    WidestCase{
                        "AfterHalfAPair",
                        {L"\xd83d",
                         L"\xde00" + std::wstring(4096, L'\u20ac') + L"\r\n"},
                        "\xf0\x9f\x98\x80" + euros(4096) + "\r\n"}),
    rowName<WidestCase>);

TEST_F(ConsoleReads, EndWhereTheConsoleGivesNothing)
{
  consoleScript.reads = {{L"ab\r\n"}, {L"", true, 0}, {L"cd\r\n"}};
  EXPECT_EQ(readsOf(64), std::vector<std::string>{"ab\r\n"});
  EXPECT_EQ(consoleScript.interrupts, 0);
}

TEST_F(ConsoleReads, FailAsAnInputOutputError)
{
  consoleScript.reads = {{L"", false, ERROR_INVALID_HANDLE}};
  char byte = 0;
  EXPECT_EQ(readSome(ends[0], &byte, 1), -EIO);
  EXPECT_EQ(consoleScript.interrupts, 0);
}

struct InterruptCase {
  const char* name;
  ScriptedConsoleRead read;
};

void PrintTo(const InterruptCase& c, std::ostream* os)
{
  *os << c.name << " {" << (c.read.ok ? "succeeds" : "fails") << ", error "
      << c.read.error << "}";
}

class AnInterruptedRead : public ConsoleReads,
                          public testing::WithParamInterface<InterruptCase> {};

// The run ends there; under the scripted console the read then gives
// nothing.
TEST_P(AnInterruptedRead, EndsTheRun)
{
  consoleScript.reads = {GetParam().read, {L"ab\r\n"}};
  char bytes[8];
  EXPECT_EQ(readSome(ends[0], bytes, sizeof bytes), 0);
  EXPECT_EQ(consoleScript.interrupts, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Console, AnInterruptedRead,
    testing::Values(
        InterruptCase{"Fails", {L"", false, ERROR_OPERATION_ABORTED}},
        InterruptCase{"GivesNothing", {L"", true, ERROR_OPERATION_ABORTED}}),
    rowName<InterruptCase>);

// Ahead of the first read, so that Ctrl-C at any prompt ends the run as
// the read's own check does.
TEST(Console, TheProgramsOwnHandlerOfCtrlCIsInstalledAtTheStart)
{
  consoleScript = ConsoleScript{};
  prepareStandardStreams();
  EXPECT_EQ(consoleScript.handlers, 1);
  consoleScript = ConsoleScript{};
}

} // namespace
