// Stands in for the calls of a Windows console in the tests of a program's
// own system_windows.cpp: which handle plays a console, what its reads
// give, its input code page, how often the run was ended for Ctrl-C, and
// how often the program's handler of Ctrl-C was installed.
// The stand-ins are scripted_windows_console.cpp's, built with each
// program's windows_console.h.
#ifndef TESTSUPPORT_CONSOLE_SCRIPT_H
#define TESTSUPPORT_CONSOLE_SCRIPT_H

#include <deque>
#include <string>

// What one ReadConsoleW gives: at most the units it asks for, the rest
// staying for the next read; whether it succeeded; and the last error
// after it.
struct ScriptedConsoleRead {
  std::wstring units;
  bool ok = true;
  unsigned long error = 0;
};

struct ConsoleScript {
  void* handle = nullptr; // the handle that plays a console; none: nullptr
  std::deque<ScriptedConsoleRead> reads; // then reads give no unit
  unsigned codePage = 437;
  unsigned long largestRead = 0; // the most units one read asked for
  int interrupts = 0;            // calls of exitInterrupted
  int handlers = 0;              // calls of installInterruptHandler
};

extern ConsoleScript consoleScript;

#endif
