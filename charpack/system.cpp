#include "system.h"

#include <cerrno>
#include <csignal>

#include <poll.h>
#include <unistd.h>

namespace {

long orError(long result) { return result < 0 ? -errno : result; }

} // namespace

void ignoreBrokenPipes() { (void)std::signal(SIGPIPE, SIG_IGN); }

long readSome(int fd, void* bytes, std::size_t count)
{
  return orError(read(fd, bytes, count));
}

long writeSome(int fd, const void* bytes, std::size_t count)
{
  return orError(write(fd, bytes, count));
}

bool awaitReady(int fd, short events)
{
  pollfd watched{fd, events, 0};
  int n = 0;
  do
    n = poll(&watched, 1, -1);
  while (n < 0 && errno == EINTR);
  return n > 0;
}

bool isTerminal(int fd) { return isatty(fd) == 1; }
