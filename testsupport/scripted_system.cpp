#include "scripted_system.h"

#include <algorithm>
#include <cerrno>

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

SystemScript systemScript{};

namespace {

// The scripted error, negated, once; 0 when none is set.
long scriptedFailure(int& scripted)
{
  const long failure = -scripted;
  scripted = 0;
  return failure;
}

long orError(long result) { return result < 0 ? -errno : result; }

} // namespace

// The calls each program's system.h declares, as the programs make them.

long readSome(int fd, void* bytes, std::size_t count)
{
  if (const long failure = scriptedFailure(systemScript.nextReadError))
    return failure;
  return orError(read(fd, bytes, count));
}

long writeSome(int fd, const void* bytes, std::size_t count)
{
  ++systemScript.writes;
  if (const long failure = scriptedFailure(systemScript.nextWriteError))
    return failure;
  if (systemScript.writeLimit != 0)
    count = std::min(count, systemScript.writeLimit);
  return orError(write(fd, bytes, count));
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
