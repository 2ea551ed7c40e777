// The system calls of the console, in one place, so that the unit tests
// can stand in for them.
#ifndef HEALTHPROFILE_SYSTEM_H
#define HEALTHPROFILE_SYSTEM_H

#include <cerrno>
#include <cstddef>

#include <poll.h>

// Has a write to a pipe whose reader has gone fail with EPIPE, rather than
// end the run: SIGPIPE ignored.
void ignoreBrokenPipes();

// read(2) and write(2): the bytes moved, or the error number negated
// (-EINTR, -EAGAIN, -EPIPE...).
long readSome(int fd, void* bytes, std::size_t count);
long writeSome(int fd, const void* bytes, std::size_t count);

// poll(2) on fd alone, without a time limit: what it reports for fd
// (revents), or the error number negated.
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

// Moves the offset of fd back by count bytes; false when fd cannot seek.
bool seekBack(int fd, std::size_t count);

#endif
