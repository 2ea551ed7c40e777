// Holds a conversation with a built program as a person at a terminal or a
// driving script would: wait for a prompt, then answer it. The program's
// standard input and output are pipes, a new pseudo-terminal, or whatever
// descriptors the test has made.
#ifndef TESTSUPPORT_CONVERSATION_H
#define TESTSUPPORT_CONVERSATION_H

#include <cstddef>
#include <string>
#include <string_view>

#include <sys/types.h>

struct Conversation {
  pid_t pid;
  int toProgram;     // what it reads from: a pipe, or its terminal's master
  int fromProgram;   // what it writes to, read here; may be the master too
  int terminal;      // its terminal, opened again here to look at what is
                     // queued for the next reader; -1 without a terminal
  std::string heard; // all it has written so far, with the terminal's echo
};

// The program with standard input on a pipe and standard output on
// another, their far ends held by the conversation.
Conversation startConversation(const std::string& program);

// The program on a new pseudo-terminal in canonical mode with echo, as its
// standard input and, unless output is given, its standard output.
Conversation startOnTerminal(const std::string& program, int output = -1);

// The program with standard input and output on descriptors the caller
// made; the caller keeps and closes them. The conversation reads from
// fromProgram when it is given.
Conversation startWith(const std::string& program, int input, int output,
                       int fromProgram = -1);

// The program as startWith starts it, with standard error on error too,
// and with invokedAs as its one argument, argv[0], or with no argument at
// all where invokedAs is null. The caller keeps and closes the
// descriptors.
Conversation startNamed(const std::string& program, const char* invokedAs,
                        int input, int output, int error);

// The program with standard input on a pipe left non-blocking, as some
// parents leave it, and standard output on a plain pipe.
Conversation startWithNonBlockingInput(const std::string& program);

// Waits until what the program has written ends with text; false when it
// has not within timeoutMs, or its output ended first.
bool awaitOutput(Conversation& talk, std::string_view text, int timeoutMs);

// True when the program writes nothing more within quietMs.
bool staysQuiet(Conversation& talk, int quietMs);

// Types text, reading what the program writes meanwhile so that neither
// side waits on the other.
void say(Conversation& talk, std::string_view text);

// Closes standard input's pipe; nothing on a terminal, where the caller
// types end-of-file instead.
void endInput(Conversation& talk);

// Ends input, reads the rest of the output and waits for the exit; gives
// the exit status, or -1 when the program did not exit normally within
// timeoutMs (it is killed then).
int awaitExit(Conversation& talk, int timeoutMs);

// What the terminal holds for whoever reads it next, read within quietMs.
std::string leftOnTerminal(Conversation& talk, int quietMs);

// What was heard, with the terminal's CR LF line ends as line feeds.
std::string screen(const Conversation& talk);

// Runs the program on a terminal nobody types at, its standard output a
// pipe whose reader has gone before it starts; gives the exit status, or
// -1 when it did not end by itself within timeoutMs.
int exitWithoutAReader(const std::string& program, int timeoutMs);

// What comes of the program reading input and writing into a non-blocking
// pipe all but full, which is drained only once the program is seen asleep
// on it (or, where the states of processes cannot be seen, after a pause):
// the bytes the pipe held before, then all it wrote, its exit status, and
// whether it was seen waiting for space in the pipe.
struct ThroughAFullPipe {
  std::string before;
  std::string heard; // all that came out of the pipe, before included
  int status;
  bool seenWaiting;
};
ThroughAFullPipe runThroughAFullPipe(const std::string& program, int input,
                                     int timeoutMs);

// Why no pseudo-terminal can be opened here, as a test that needs one
// gives it when it skips; empty when one can.
std::string whyNoTerminal();

// The most bytes of a line typed in canonical mode that this system's
// terminals keep, its line feed included, where that is known: 4096 on
// Linux, MAX_CANON (1024) on Darwin; 0 elsewhere. Linux's own MAX_CANON,
// 255, is not what its terminals keep.
std::size_t terminalLineSize();

// Why the states of processes cannot be seen here; empty when they can.
std::string whyNoProcessStates();

// Releases the descriptors the conversation holds.
void hangUp(Conversation& talk);

#endif
