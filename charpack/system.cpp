#include "system.h"

#include <cerrno>

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

// syscall(2) takes its arguments as varargs; each goes as a long or a
// pointer, the width the kernel reads them at.
// NOLINTBEGIN(cppcoreguidelines-pro-type-vararg)

long readSome(int fd, void* bytes, std::size_t count)
{
  return syscall(SYS_read, long{fd}, bytes, count);
}

long writeSome(int fd, const void* bytes, std::size_t count)
{
  return syscall(SYS_write, long{fd}, bytes, count);
}

bool awaitReady(int fd, short events)
{
  pollfd watched{fd, events, 0};
  for (;;) {
    if (syscall(SYS_ppoll, &watched, 1L, nullptr, nullptr, 0L) > 0)
      return true;
    if (errno != EINTR)
      return false;
  }
}

bool isTerminal(int fd)
{
  // Only a terminal has a window size, even when it is 0 by 0.
  winsize size{};
  return syscall(SYS_ioctl, long{fd}, long{TIOCGWINSZ}, &size) == 0;
}
// NOLINTEND(cppcoreguidelines-pro-type-vararg)
