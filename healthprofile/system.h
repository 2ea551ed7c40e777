// The system calls of the buffered standard streams, in one place, so
// that the unit tests can stand in for them.
#ifndef HEALTHPROFILE_SYSTEM_H
#define HEALTHPROFILE_SYSTEM_H

#include <cerrno>
#include <cstddef>

#ifdef _WIN32
// Windows has no poll(2), and nothing waits there: pollOnce always fails
// (see awaitReady). The events keep their POSIX names and values.
inline constexpr short POLLIN = 0x001;  // NOLINT(readability-identifier-naming)
inline constexpr short POLLOUT = 0x004; // NOLINT(readability-identifier-naming)
inline constexpr short POLLERR = 0x008; // NOLINT(readability-identifier-naming)
inline constexpr short POLLHUP = 0x010; // NOLINT(readability-identifier-naming)
#else
#include <poll.h>
#endif

// Readies the standard streams: a write to a pipe whose reader has gone
// fails with EPIPE rather than ending the run (SIGPIPE ignored), no stream
// changes the bytes that pass (Windows' text mode would turn line feeds
// into CR LF and end a file at Ctrl-Z), and at a Windows console Ctrl-C
// and Ctrl-Break end the run with STATUS_CONTROL_C_EXIT, under wine too.
void prepareStandardStreams();

// read(2) and write(2): the bytes moved, or the error number negated
// (-EINTR, -EAGAIN, -EPIPE...). A read of a console gives at most one
// line, and fills the buffer when the line is longer. When Ctrl-C or
// Ctrl-Break interrupts it, the run ends there, as the console's own
// handler ends it: nothing more is written, and the status is
// STATUS_CONTROL_C_EXIT.
long readSome(int fd, void* bytes, std::size_t count);
long writeSome(int fd, const void* bytes, std::size_t count);

// poll(2) on fd alone, without a time limit: what it reports for fd
// (revents), or the error number negated. On Windows always -ENOSYS: the
// C runtime's descriptors never would block, so there is nothing to wait
// for, and a call that did would fail rather than spin.
int pollOnce(int fd, short events);

// A pause of 10 ms.
void pauseBriefly();

// Waits until fd is ready for events (POLLIN, POLLOUT) or in a state that
// will fail the next call at once (POLLHUP, POLLERR); where poll cannot
// wait on fd (POLLNVAL, as some systems answer for a terminal) it waits
// 10 ms instead, so that a call retried after it never spins. False when
// poll fails. Defined here over the two calls above, so that the unit
// tests run it over their scripted ones.
inline bool awaitReady(int fd, short events)
{
  int answer = 0;
  do
    answer = pollOnce(fd, events);
  while (answer == -EINTR);
  if (answer < 0)
    return false;
  if ((answer & (events | POLLHUP | POLLERR)) == 0)
    pauseBriefly();
  return true;
}

// What a descriptor is to its reader.
enum class Device : unsigned char {
  kOther,    // a file, a pipe, a socket: bytes as they come
  kTerminal, // a terminal (isatty(3)): what was typed, a line a read
  kConsole,  // a Windows console: a line a read, as the bytes of the
             // console's input code page
};

Device deviceOf(int fd);

// Moves the offset of fd back by count bytes; false when fd cannot seek.
bool seekBack(int fd, std::size_t count);

// Writes "NAME: write error: TEXT" on standard error: NAME is the last part
// of invokedAs (argv[0]) without ".exe", or "healthprofile" where that is
// empty or invokedAs is null; TEXT is the C library's for the error number
// error.
void reportWriteError(const char* invokedAs, int error);

#endif
