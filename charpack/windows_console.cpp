/*
 * Thin wrappers over the Win32 console calls, keeping no state.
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
  // Otherwise a read that sets no error could report an earlier call's.
  SetLastError(ERROR_SUCCESS);
  const BOOL ok = ReadConsoleW(handle, units, capacity, &read, nullptr);
  return {ok != 0, read, GetLastError()};
}

unsigned consoleCodePage() { return GetConsoleCP(); }

void exitInterrupted() { ExitProcess(STATUS_CONTROL_C_EXIT); }
