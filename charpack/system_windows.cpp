// The system calls of the console on Windows, by the C runtime's
// descriptor calls, which Microsoft's runtime and MinGW's share.
#include "system.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <io.h>

namespace {

long orError(long result) { return result < 0 ? -errno : result; }

// The runtime's calls count in unsigned int, at most INT_MAX a call.
unsigned int callSize(std::size_t count)
{
  return static_cast<unsigned int>(
      count < static_cast<std::size_t>(INT_MAX) ? count : INT_MAX);
}

// Whether the length bytes at name end in ".exe", in any case.
bool endsWithExe(const char* name, std::size_t length)
{
  constexpr char kSuffix[] = ".exe";
  if (length < 4)
    return false;
  for (std::size_t i = 0; i < 4; ++i) {
    const char c = name[length - 4 + i];
    const bool upper = c >= 'A' && c <= 'Z';
    if ((upper ? static_cast<char>(c - 'A' + 'a') : c) != kSuffix[i])
      return false;
  }
  return true;
}

} // namespace

void prepareStandardStreams()
{
  // There is no SIGPIPE; a write to a pipe whose reader has gone just fails.
  for (int fd = 0; fd <= 2; ++fd)
    (void)_setmode(fd, _O_BINARY);
}

long readSome(int fd, void* bytes, std::size_t count)
{
  return orError(_read(fd, bytes, callSize(count)));
}

long writeSome(int fd, const void* bytes, std::size_t count)
{
  const long result = orError(_write(fd, bytes, callSize(count)));
  // A pipe whose reader has gone fails WriteFile with an error that the
  // runtime's table does not map (ERROR_NO_DATA on Windows, and
  // ERROR_PIPE_NOT_CONNECTED under wine), so it reports EINVAL. That is
  // taken for EPIPE: otherwise the runtime gives EINVAL only for a missing
  // buffer or an odd count to a wide-character stream, which these writes
  // never are, or for another error its table lacks.
  return result == -EINVAL ? -EPIPE : result;
}

int pollOnce(int /*fd*/, short /*events*/) { return -ENOSYS; }

// Never called: awaitReady pauses only after pollOnce has answered.
void pauseBriefly() {}

bool isTerminal(int fd) { return _isatty(fd) != 0; }

void reportWriteError(const char* invokedAs, int error)
{
  const char* name = "charpack";
  std::size_t length = std::strlen(name);
  if (invokedAs != nullptr && *invokedAs != '\0') {
    name = invokedAs;
    for (const char* p = invokedAs; *p != '\0'; ++p) {
      if (*p == '\\' || *p == '/' || *p == ':')
        name = p + 1;
    }
    length = std::strlen(name);
    if (endsWithExe(name, length))
      length -= 4;
  }
  // strerror's text stays put: the programs run one thread.
  (void)std::fprintf(stderr, "%.*s: write error: %s\n",
                     static_cast<int>(length), name,
                     std::strerror(error)); // NOLINT(concurrency-mt-unsafe)
}
