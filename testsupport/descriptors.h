// Descriptors in the states the tests hand a program or its streams: a
// pipe or a file already holding input, a socket that gives a byte a
// read, a pipe all but full; and reading what a descriptor holds. Every
// descriptor made here is closed on exec, so that a program the tests
// start gets only those handed to it. They are made by POSIX calls alone
// and flagged after they are made, so that a process another thread
// starts meanwhile could inherit one: the tests start none so.
#ifndef TESTSUPPORT_DESCRIPTORS_H
#define TESTSUPPORT_DESCRIPTORS_H

#include <string>
#include <string_view>

// Sets FD_CLOEXEC on fd; false when that fails.
bool closeOnExec(int fd);

// A pipe whose ends are closed on exec, with the file status flags
// statusFlags (O_NONBLOCK, say) on both; 0, or -1 with errno set.
int closeOnExecPipe(int (&ends)[2], int statusFlags = 0);

// The read end of a pipe holding bytes, its write end closed.
int pipeHolding(std::string_view bytes);

// A file holding bytes, its offset at the start: a temporary file in
// TMPDIR, else /tmp, whose name is gone before it is given; -1 when none
// can be made.
int fileHolding(std::string_view bytes);

// A connected pair of local packet sockets, each message written to one
// end coming in a read of its own at the other; 0, or -1 with errno set,
// as where the system has no packet sockets for local use.
int packetSocketPair(int (&ends)[2]);

// Why no pair of local packet sockets can be made here, as a test that
// needs one gives it when it skips; empty when one can.
std::string whyNoPacketSockets();

// A packet socket pair: ends[1] holds bytes as messages of one byte each,
// so that each read of it gives one byte; ends[0] writes no more. Both are
// -1 when no pair can be made.
void bytesOneAPacket(std::string_view bytes, int (&ends)[2]);

// Fills a non-blocking pipe, then takes a few bytes back out; gives what
// stays in the pipe. Linux gives writers space a page at a time, so a write
// into it still has to wait until the reader takes more.
std::string fillAllButFull(int writeEnd, int readEnd);

// All that fd gives from where it stands until its end.
std::string drained(int fd);

#endif
