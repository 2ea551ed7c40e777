/*
 * Each call consults the one global script first and reaches the kernel only when nothing there
 * decides the outcome. Queued reads, scripted errors and the write that moves nothing are used up
 * as they are served, while the limits and the poll answer hold until the test changes them.
 * Writes, waits and pauses are counted on entry, so failed ones count too.
 */
#include "scripted_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#ifndef _WIN32
#include <poll.h>
#endif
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

// What read and write count in: on Windows the C runtime's unsigned int,
// more than any test asks for.
#ifdef _WIN32
using Count = unsigned int;
#else
using Count = std::size_t;
#endif

} // namespace

long scriptedRead(int fd, void* bytes, std::size_t count)
{
  // With "abc" queued, a read of 2 gives "ab" and the next gives "c"; a scripted error waits until
  // the queue is empty.
  if (!systemScript.reads.empty()) {
    std::string& next = systemScript.reads.front();
    const std::size_t n = std::min(count, next.size());
    std::memcpy(bytes, next.data(), n);
    next.erase(0, n);
    if (next.empty())
      systemScript.reads.pop_front();
    return static_cast<long>(n);
  }
  if (const long failure = scriptedFailure(systemScript.nextReadError))
    return failure;
  if (systemScript.readLimit != 0)
    count = std::min(count, systemScript.readLimit);
  return orError(read(fd, bytes, static_cast<Count>(count)));
}

long scriptedWrite(int fd, const void* bytes, std::size_t count)
{
  ++systemScript.writes;
  // With writesBeforeError at 2 and an error set, two calls get past this and the third fails,
  // once.
  if (systemScript.writesBeforeError > 0)
    --systemScript.writesBeforeError;
  else if (const long failure = scriptedFailure(systemScript.nextWriteError))
    return failure;
  if (systemScript.writeMovesNothing) {
    systemScript.writeMovesNothing = false;
    return 0;
  }
  if (systemScript.writeLimit != 0)
    count = std::min(count, systemScript.writeLimit);
  return orError(write(fd, bytes, static_cast<Count>(count)));
}

int scriptedPoll(int fd, short events)
{
  ++systemScript.waits;
  if (systemScript.pollAnswer != 0)
    return systemScript.pollAnswer;
#ifdef _WIN32
  // No poll there, as in the programs' own calls.
  (void)fd;
  (void)events;
  return -ENOSYS;
#else
  // The timeout of -1 waits without limit, so fd must become ready at some point.
  pollfd watched{fd, events, 0};
  if (poll(&watched, 1, -1) < 0)
    return -errno;
  return watched.revents;
#endif
}

void scriptedPause()
{
  ++systemScript.pauses;
#ifndef _WIN32
  const timespec pause{0, 10'000'000};
  (void)nanosleep(&pause, nullptr);
#endif
}
