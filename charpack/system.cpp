#include "system.h"

#include <cerrno>
#include <csignal>

#include <err.h>
#include <poll.h>
#include <unistd.h>

namespace {

long orError(long result) { return result < 0 ? -errno : result; }

} // namespace

void prepareStandardStreams() { (void)std::signal(SIGPIPE, SIG_IGN); }

long readSome(int fd, void* bytes, std::size_t count)
{
  return orError(read(fd, bytes, count));
}

long writeSome(int fd, const void* bytes, std::size_t count)
{
  return orError(write(fd, bytes, count));
}

int pollOnce(int fd, short events)
{
  pollfd watched{fd, events, 0};
  if (poll(&watched, 1, -1) < 0)
    return -errno;
  return watched.revents;
}

// poll(2) on no descriptor waits out its time limit.
void pauseBriefly() { (void)poll(nullptr, 0, 10); }

Device deviceOf(int fd)
{
  return isatty(fd) == 1 ? Device::kTerminal : Device::kOther;
}

void reportWriteError(const char* /*invokedAs*/, int error)
{
  errno = error;
  // The C library's own report, which names the program as invoked.
  warn("write error");
}
