// healthprofile's own system calls on Windows, where they differ from the C
// runtime's: what a descriptor is. Its reads of a console are tested by
// testsupport/windows_console_test.cpp, its report of a write error by
// testsupport/write_error_test.cpp.
#include "system.h"

#include <fcntl.h>
#include <io.h>

#include <gtest/gtest.h>

#include "console_script.h"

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

} // namespace
