// The system calls of the console, in one place, so that the unit tests
// can stand in for them.
#ifndef HEALTHPROFILE_SYSTEM_H
#define HEALTHPROFILE_SYSTEM_H

#include <cstddef>

// Has a write to a pipe whose reader has gone fail with EPIPE, rather than
// end the run: SIGPIPE ignored.
void ignoreBrokenPipes();

// read(2) and write(2): the bytes moved, or the error number negated
// (-EINTR, -EAGAIN, -EPIPE...).
long readSome(int fd, void* bytes, std::size_t count);
long writeSome(int fd, const void* bytes, std::size_t count);

// Waits until fd is ready for events (POLLIN, POLLOUT) or in a state that
// will fail the next call at once; false when fd cannot be waited on.
bool awaitReady(int fd, short events);

// Moves the offset of fd back by count bytes; false when fd cannot seek.
bool seekBack(int fd, std::size_t count);

#endif
