/*
 * Opens a descriptor or a pair, marks it close-on-exec, and only then loads it with bytes. A pair
 * that cannot be marked is closed again and both its ends become -1, with the errno of the failure
 * left for the caller to report. What is handed back belongs to the caller, who closes it.
 */
#include "descriptors.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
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

// Closes both ends and gives -1, keeping the errno of the failure.
int failedPair(int (&ends)[2])
{
  // Saved first, as close may overwrite errno.
  const int error = errno;
  close(ends[0]);
  close(ends[1]);
  ends[0] = ends[1] = -1;
  errno = error;
  return -1;
}

} // namespace

bool closeOnExec(int fd)
{
  const int flags = fcntl(fd, F_GETFD);
  return flags >= 0 && fcntl(fd, F_SETFD, flags | FD_CLOEXEC) == 0;
}

int closeOnExecPipe(int (&ends)[2], int statusFlags)
{
  if (pipe(ends) != 0)
    return -1;
  for (const int fd : ends) {
    const int flags = fcntl(fd, F_GETFL);
    if (!closeOnExec(fd) || flags < 0 ||
        fcntl(fd, F_SETFL, flags | statusFlags) != 0)
      return failedPair(ends);
  }
  return 0;
}

int pipeHolding(std::string_view bytes)
{
  int ends[2];
  if (closeOnExecPipe(ends) != 0)
    return -1;
  // Nobody reads yet, so the bytes must fit the pipe's capacity or this write would block.
  writeAll(ends[1], bytes);
  close(ends[1]);
  return ends[0];
}

int fileHolding(std::string_view bytes)
{
  const char* folder = std::getenv("TMPDIR");
  std::string path = folder != nullptr && *folder != '\0' ? folder : "/tmp";
  path += "/healthprofile-charpack-test-XXXXXX";
  const int fd = mkstemp(path.data());
  if (fd < 0)
    return -1;
  // The open descriptor keeps the file alive without its name.
  unlink(path.c_str());
  if (!closeOnExec(fd)) {
    close(fd);
    return -1;
  }
  writeAll(fd, bytes);
  // Writing left the offset at the end, where a reader would find nothing.
  lseek(fd, 0, SEEK_SET);
  return fd;
}

int packetSocketPair(int (&ends)[2])
{
  if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends) != 0) {
    ends[0] = ends[1] = -1;
    return -1;
  }
  if (!closeOnExec(ends[0]) || !closeOnExec(ends[1]))
    return failedPair(ends);
  return 0;
}

std::string whyNoPacketSockets()
{
  int ends[2];
  if (packetSocketPair(ends) != 0)
    return std::string("no local packet sockets: socketpair(AF_UNIX, "
                       "SOCK_SEQPACKET): ") +
           std::strerror(errno);
  close(ends[0]);
  close(ends[1]);
  return {};
}

void bytesOneAPacket(std::string_view bytes, int (&ends)[2])
{
  if (packetSocketPair(ends) != 0)
    return;
  for (const char c : bytes)
    writeAll(ends[0], {&c, 1});
  // After "abc" the other end gives three reads of one byte, then 0 for the end of input, though
  // ends[0] stays open.
  shutdown(ends[0], SHUT_WR);
}

std::string fillAllButFull(int writeEnd, int readEnd)
{
  std::string filler;
  // Single bytes fill the pipe to the last one, and the loop ends when a non-blocking write fails.
  // Of 65536 bytes, say, 8 are taken back and 65528 stay.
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
