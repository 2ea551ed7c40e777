// The system calls of the console, in one place. Each goes through the C
// library's syscall(2), its one entry for all of them: every function a
// program imports is bound when it starts, at about 550 instructions each
// whether the run calls it or not, and this way the console imports one.
#ifndef HEALTHPROFILE_SYSTEM_H
#define HEALTHPROFILE_SYSTEM_H

#include <cstddef>

// read(2) and write(2): the bytes moved, or -1 with errno set.
long readSome(int fd, void* bytes, std::size_t count);
long writeSome(int fd, const void* bytes, std::size_t count);

// Waits until fd is ready for events (POLLIN, POLLOUT) or in a state that
// will fail the next call at once; false when fd cannot be waited on.
bool awaitReady(int fd, short events);

// Moves the offset of fd back by count bytes; false when fd cannot seek.
bool seekBack(int fd, std::size_t count);

#endif
