// healthprofile's system calls in its unit tests: the scripted ones where
// the tests script them, the kernel's for the rest.
#include "system.h"

#include <sys/types.h>
#include <unistd.h>

#include "scripted_system.h"

long readSome(int fd, void* bytes, std::size_t count)
{
  return scriptedRead(fd, bytes, count);
}

long writeSome(int fd, const void* bytes, std::size_t count)
{
  return scriptedWrite(fd, bytes, count);
}

int pollOnce(int fd, short events) { return scriptedPoll(fd, events); }

void pauseBriefly() { scriptedPause(); }

Device deviceOf(int fd)
{
  if (fd == systemScript.console)
    return Device::kConsole;
  if (fd == systemScript.terminal || isatty(fd) == 1)
    return Device::kTerminal;
  return Device::kOther;
}

bool seekBack(int fd, std::size_t count)
{
  return lseek(fd, -static_cast<off_t>(count), SEEK_CUR) >= 0;
}
