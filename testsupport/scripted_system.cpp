#include "scripted_system.h"

#include <algorithm>
#include <cerrno>
#include <ctime>

#include <poll.h>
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

long scriptedRead(int fd, void* bytes, std::size_t count)
{
  if (const long failure = scriptedFailure(systemScript.nextReadError))
    return failure;
  return orError(read(fd, bytes, count));
}

long scriptedWrite(int fd, const void* bytes, std::size_t count)
{
  ++systemScript.writes;
  if (systemScript.writesBeforeError > 0)
    --systemScript.writesBeforeError;
  else if (const long failure = scriptedFailure(systemScript.nextWriteError))
    return failure;
  if (systemScript.writeLimit != 0)
    count = std::min(count, systemScript.writeLimit);
  return orError(write(fd, bytes, count));
}

int scriptedPoll(int fd, short events)
{
  ++systemScript.waits;
  if (systemScript.pollAnswer != 0)
    return systemScript.pollAnswer;
  pollfd watched{fd, events, 0};
  if (poll(&watched, 1, -1) < 0)
    return -errno;
  return watched.revents;
}

void scriptedPause()
{
  ++systemScript.pauses;
  const timespec pause{0, 10'000'000};
  (void)nanosleep(&pause, nullptr);
}
