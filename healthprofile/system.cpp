#include "system.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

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

bool seekBack(int fd, std::size_t count)
{
  return lseek(fd, -static_cast<off_t>(count), SEEK_CUR) >= 0;
}

void reportWriteError(const char* invokedAs, int error)
{
  const char* name = invokedAs != nullptr ? invokedAs : "";
  for (const char* p = name; *p != '\0'; ++p) {
    if (*p == '/')
      name = p + 1;
  }
  if (*name == '\0')
    name = "healthprofile";
  // perror writes "PREFIX: TEXT" and a line feed, where PREFIX is here the
  // name, at most as long as a file's can be, and ": write error".
  constexpr std::size_t kNameMax = 255;
  constexpr char kWhat[] = ": write error";
  char prefix[kNameMax + sizeof kWhat];
  std::size_t length = 0;
  while (length < kNameMax && name[length] != '\0')
    ++length;
  std::memcpy(prefix, name, length);
  std::memcpy(prefix + length, kWhat, sizeof kWhat);
  errno = error;
  std::perror(prefix);
}
