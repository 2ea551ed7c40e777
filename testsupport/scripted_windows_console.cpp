// A program's calls of a Windows console, as consoleScript has them.
#include "windows_console.h"

#include <algorithm>
#include <cstring>

#include "console_script.h"

ConsoleScript consoleScript{};

// A null handle is no console, even while the script's own handle is null.
bool isConsoleHandle(void* handle)
{
  return handle != nullptr && handle == consoleScript.handle;
}

ConsoleRead readConsole(void* /*handle*/, wchar_t* units,
                        unsigned long capacity)
{
  consoleScript.largestRead = std::max(consoleScript.largestRead, capacity);
  if (consoleScript.reads.empty())
    return {true, 0, 0};
  ScriptedConsoleRead& next = consoleScript.reads.front();
  const std::size_t n = std::min<std::size_t>(capacity, next.units.size());
  std::memcpy(units, next.units.data(), n * sizeof(wchar_t));
  // Built before the pop below, which destroys the entry that next refers to.
  const ConsoleRead read{next.ok, static_cast<unsigned long>(n), next.error};
  // Units left over keep their entry's ok and error: ten units read with a capacity of 4 come as
  // 4, 4 and 2, each with the same outcome.
  next.units.erase(0, n);
  if (next.units.empty())
    consoleScript.reads.pop_front();
  return read;
}

unsigned consoleCodePage() { return consoleScript.codePage; }

// Comes back after counting, so the calling code runs on.
void exitInterrupted() { ++consoleScript.interrupts; }

void installInterruptHandler() { ++consoleScript.handlers; }
