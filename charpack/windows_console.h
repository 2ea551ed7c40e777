// The calls of a Windows console that system_windows.cpp makes, in one
// place, so that its tests can stand in for them.
#ifndef CHARPACK_WINDOWS_CONSOLE_H
#define CHARPACK_WINDOWS_CONSOLE_H

// GetConsoleMode: whether handle is a console's input.
bool isConsoleHandle(void* handle);

// What ReadConsoleW did: whether it succeeded, the UTF-16 units it read,
// and the last error after it, which is cleared before it.
struct ConsoleRead {
  bool ok;
  unsigned long units;
  unsigned long error;
};

ConsoleRead readConsole(void* handle, wchar_t* units, unsigned long capacity);

// GetConsoleCP: the code page the console gives its input in.
unsigned consoleCodePage();

// Ends the process as the console's own handler of Ctrl-C and Ctrl-Break
// does, with STATUS_CONTROL_C_EXIT. Only the tests' stand-in returns.
void exitInterrupted();

// SetConsoleCtrlHandler: the program's own handler of the console's
// events, ahead of the system's, which under wine 8 ends the run with
// status 0 rather than STATUS_CONTROL_C_EXIT.
void installInterruptHandler();

// What that handler does with an event: CTRL_C_EVENT and CTRL_BREAK_EVENT
// end the run by exitInterrupted, writing nothing; the others (the
// console closed, logoff, shutdown) give false, which passes them on to
// the system's handler.
bool onConsoleEvent(unsigned long event);

#endif
