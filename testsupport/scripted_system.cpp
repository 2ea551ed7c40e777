#include "scripted_system.h"

#include <algorithm>
#include <cerrno>

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

SystemScript systemScript{};

namespace {

// Fails the call with the scripted error, once; false when none is set.
bool failsWith(int& scripted)
{
  if (scripted == 0)
    return false;
  errno = scripted;
  scripted = 0;
  return true;
}

} // namespace

// The calls each program's system.h declares, as the programs make them.

long readSome(int fd, void* bytes, std::size_t count)
{
  if (failsWith(systemScript.nextReadError))
    return -1;
  return read(fd, bytes, count);
}

long writeSome(int fd, const void* bytes, std::size_t count)
{
  ++systemScript.writes;
  if (failsWith(systemScript.nextWriteError))
    return -1;
  if (systemScript.writeLimit != 0)
    count = std::min(count, systemScript.writeLimit);
  return write(fd, bytes, count);
}

bool awaitReady(int fd, short events)
{
  ++systemScript.waits;
  pollfd watched{fd, events, 0};
  return poll(&watched, 1, -1) > 0;
}

bool seekBack(int fd, std::size_t count)
{
  return lseek(fd, -static_cast<off_t>(count), SEEK_CUR) >= 0;
}

bool isTerminal(int fd) { return isatty(fd) == 1; }
