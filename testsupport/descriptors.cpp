#include "descriptors.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

void writeAll(int fd, std::string_view bytes)
{
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n <= 0)
      return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

} // namespace

int pipeHolding(std::string_view bytes)
{
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0)
    return -1;
  writeAll(ends[1], bytes);
  close(ends[1]);
  return ends[0];
}

int fileHolding(std::string_view bytes)
{
  const int fd = memfd_create("input", MFD_CLOEXEC);
  writeAll(fd, bytes);
  lseek(fd, 0, SEEK_SET);
  return fd;
}

void bytesOneAPacket(std::string_view bytes, int (&ends)[2])
{
  ends[0] = ends[1] = -1;
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
    return;
  for (const char c : bytes)
    writeAll(ends[0], {&c, 1});
  shutdown(ends[0], SHUT_WR);
}

std::string fillAllButFull(int writeEnd, int readEnd)
{
  std::string filler;
  while (write(writeEnd, "F", 1) == 1)
    filler += 'F';
  char some[8];
  const ssize_t taken = read(readEnd, some, sizeof some);
  filler.erase(0, taken > 0 ? static_cast<std::size_t>(taken) : 0);
  return filler;
}

std::string drained(int fd)
{
  std::string got;
  char bytes[4096];
  for (ssize_t n; (n = read(fd, bytes, sizeof bytes)) > 0;)
    got.append(bytes, static_cast<std::size_t>(n));
  return got;
}
