// charpack's own system calls on Windows, where they differ from the C
// runtime's: what a descriptor is, and the report of a write error. Its reads
// of a console are tested by testsupport/windows_console_test.cpp.
#include "system.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

#include <fcntl.h>
#include <io.h>

#include <gtest/gtest.h>

#include "console_script.h"
#include "rows.h"

namespace {

// A console by its handle; the scripted console plays one.
TEST(System, TellsAConsoleFromAPipe)
{
  int ends[2];
  ASSERT_EQ(_pipe(ends, 64, _O_BINARY), 0);
  consoleScript = ConsoleScript{};
  EXPECT_EQ(deviceOf(ends[0]), Device::kOther);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the runtime's own type
  consoleScript.handle = reinterpret_cast<void*>(_get_osfhandle(ends[0]));
  EXPECT_EQ(deviceOf(ends[0]), Device::kConsole);
  consoleScript = ConsoleScript{};
  _close(ends[0]);
  _close(ends[1]);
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

// What the report writes on standard error, caught in a pipe: one line,
// ended by a line feed alone.
TEST_P(AWriteError, IsReportedUnderTheNameInvoked)
{
  prepareStandardStreams();
  int ends[2];
  ASSERT_EQ(_pipe(ends, 4096, _O_BINARY), 0);
  const int error = _dup(2);
  ASSERT_EQ(_dup2(ends[1], 2), 0);
  reportWriteError(GetParam().invokedAs, ENOSPC);
  _dup2(error, 2);
  _close(error);
  _close(ends[1]);
  std::string shown;
  char bytes[256];
  for (int n; (n = _read(ends[0], bytes, sizeof bytes)) > 0;)
    shown.append(bytes, static_cast<std::size_t>(n));
  _close(ends[0]);
  EXPECT_EQ(shown, GetParam().shown +
                       ": write error: " + std::strerror(ENOSPC) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    System, AWriteError,
    testing::Values(NameCase{"Null", nullptr, "charpack"},
                    NameCase{"Empty", "", "charpack"},
                    NameCase{"WithDriveAndFolder", "C:\\bin\\CHARPACK.EXE",
                             "CHARPACK"},
                    NameCase{"AfterASlash", "tools/renamed.exe", "renamed"},
                    NameCase{"ADrive", "D:renamed", "renamed"},
                    NameCase{"NoSuffix", "renamed", "renamed"},
                    NameCase{"TheSuffixAlone", "bin\\.exe", "charpack"}),
    rowName<NameCase>);

} // namespace
