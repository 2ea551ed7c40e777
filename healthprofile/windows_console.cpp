/*
 * Wraps the Windows console calls: recognising a console handle, reading UTF-16 units from it, and
 * ending the process on Ctrl-C or Ctrl-Break once the handler is installed.
 */
#include "windows_console.h"

#include <windows.h>

bool isConsoleHandle(void* handle)
{
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

ConsoleRead readConsole(void* handle, wchar_t* units, unsigned long capacity)
{
  DWORD read = 0;
  // A successful read need not set the last error, so an older call's code would otherwise be
  // returned with it.
  SetLastError(ERROR_SUCCESS);
  const BOOL ok = ReadConsoleW(handle, units, capacity, &read, nullptr);
  return {ok != 0, read, GetLastError()};
}

unsigned consoleCodePage() { return GetConsoleCP(); }

void exitInterrupted() { ExitProcess(STATUS_CONTROL_C_EXIT); }

bool onConsoleEvent(unsigned long event)
{
  // Close, logoff and shutdown events pass to the next handler.
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
    return false;
  exitInterrupted();
  return true;
}

namespace {

// Called on a thread of its own, which the system starts for the event.
BOOL WINAPI consoleEventHandler(DWORD event)
{
  return onConsoleEvent(event) ? TRUE : FALSE;
}

} // namespace

void installInterruptHandler()
{
  (void)SetConsoleCtrlHandler(consoleEventHandler, TRUE);
}
