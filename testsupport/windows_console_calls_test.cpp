// A program's calls of a Windows console (its windows_console.cpp) as the
// system makes them, where the tests of its reads put stand-ins: what a
// read of a handle that is no console reports, and how the run ends for
// Ctrl-C and Ctrl-Break. The ends of a run are watched in a child
// process, as GoogleTest's death tests start one, whose exit code the
// parent has from the system.
#include "windows_console.h"

#include <cstdlib>

#include <windows.h>

#include <gtest/gtest.h>

#include "rows.h"

namespace {

// The exit code of an interrupted console program, as GetExitCodeProcess
// gives it (wine's too) and GoogleTest takes it.
const int kInterrupted = static_cast<int>(STATUS_CONTROL_C_EXIT);

TEST(WindowsConsole, ReadingAPipeFailsWithTheSystemsError)
{
  HANDLE ends[2] = {nullptr, nullptr};
  ASSERT_TRUE(CreatePipe(&ends[0], &ends[1], nullptr, 0));
  EXPECT_FALSE(isConsoleHandle(ends[0]));
  wchar_t units[8];
  SetLastError(ERROR_ACCESS_DENIED); // not what the read reports
  const ConsoleRead read = readConsole(ends[0], units, 8);
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(read.units, 0UL);
  EXPECT_NE(read.error, 0UL) << "the last error after ReadConsoleW";
  EXPECT_NE(read.error, static_cast<unsigned long>(ERROR_ACCESS_DENIED))
      << "the last error from before ReadConsoleW";
  CloseHandle(ends[0]);
  CloseHandle(ends[1]);
}

TEST(WindowsConsole, AnInterruptedRunEndsAsTheSystemsOwnHandlerEndsIt)
{
  EXPECT_EXIT(exitInterrupted(), testing::ExitedWithCode(kInterrupted), "^$");
}

struct EventCase {
  const char* name;
  unsigned long event;
  bool interrupts; // ends the run; otherwise passed on
};

void PrintTo(const EventCase& c, std::ostream* os)
{
  *os << c.name << " {" << c.event << "}";
}

class TheProgramsHandler : public testing::TestWithParam<EventCase> {};

// The events it passes on give false and come back; the others end the
// run there, with nothing written on standard error.
TEST_P(TheProgramsHandler, EndsTheRunForCtrlCAndCtrlBreakAlone)
{
  if (GetParam().interrupts) {
    EXPECT_EXIT((void)onConsoleEvent(GetParam().event),
                testing::ExitedWithCode(kInterrupted), "^$");
  } else {
    EXPECT_FALSE(onConsoleEvent(GetParam().event));
  }
}

INSTANTIATE_TEST_SUITE_P(
    WindowsConsole, TheProgramsHandler,
    testing::Values(EventCase{"CtrlC", CTRL_C_EVENT, true},
                    EventCase{"CtrlBreak", CTRL_BREAK_EVENT, true},
                    EventCase{"Close", CTRL_CLOSE_EVENT, false},
                    EventCase{"Logoff", CTRL_LOGOFF_EVENT, false},
                    EventCase{"Shutdown", CTRL_SHUTDOWN_EVENT, false}),
    rowName<EventCase>);

// Ctrl-C at a console of the child's own, so that it reaches no other
// process, with Ctrl-C not ignored, as a parent may have chosen: the
// handler as the system calls it. Wine's own handler would end the run
// with status 0.
TEST(WindowsConsole, CtrlCAtTheConsoleEndsTheRunOnceTheHandlerIsInstalled)
{
  EXPECT_EXIT(
      {
        (void)FreeConsole();
        if (AllocConsole() == 0 || SetConsoleCtrlHandler(nullptr, FALSE) == 0)
          std::_Exit(2);
        installInterruptHandler();
        if (GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) == 0)
          std::_Exit(3);
        Sleep(10000);
        std::_Exit(4);
      },
      testing::ExitedWithCode(kInterrupted), "^$");
}

} // namespace
