// Holds a conversation with a program over two pipes, as a person at a
// terminal or a driving script would: wait for a prompt, then answer it.
#ifndef TESTSUPPORT_CONVERSATION_H
#define TESTSUPPORT_CONVERSATION_H

#include <string>
#include <string_view>

#include <sys/types.h>

struct Conversation {
  pid_t pid;
  int toProgram;     // its standard input
  int fromProgram;   // its standard output
  std::string heard; // all it has written so far
};

Conversation startConversation(const std::string& program);

// Waits until what the program has written ends with text; false when it
// has not within timeoutMs, or its output ended first.
bool awaitOutput(Conversation& talk, std::string_view text, int timeoutMs);

// True when the program writes nothing more within quietMs.
bool staysQuiet(Conversation& talk, int quietMs);

void say(Conversation& talk, std::string_view text);
void endInput(Conversation& talk);

// Reads the rest of the output and waits for the exit; gives the exit
// status, or -1 when the program did not exit normally within timeoutMs.
int awaitExit(Conversation& talk, int timeoutMs);

#endif
