// The system calls of the streams on Windows: the C runtime's descriptor
// calls, which Microsoft's runtime and MinGW's share, and a console's own
// read, which gives its input as the bytes of its input code page.
#include "system.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "windows_console.h"

namespace {

long orError(long result) { return result < 0 ? -errno : result; }

// The runtime's calls count in unsigned int, at most INT_MAX a call.
unsigned int callSize(std::size_t count)
{
  return static_cast<unsigned int>(
      count < static_cast<std::size_t>(INT_MAX) ? count : INT_MAX);
}

void* handleOf(int fd)
{
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the runtime's own type
  return reinterpret_cast<void*>(_get_osfhandle(fd));
}

// UTF-16 units asked of a console a read: 2 KiB, within what every
// version of the console takes.
constexpr unsigned long kConsoleUnits = 1024;

// What a console has given and the reader not yet taken: bytes of its
// input code page, which gives at most 4 for a unit, and the first half
// of a surrogate pair whose second half the next read of the console
// brings.
struct ConsoleInput {
  char bytes[4 * (kConsoleUnits + 1)];
  std::size_t next;
  std::size_t end;
  wchar_t high;
};

bool isHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// Reads the console into console.bytes, once more where a read gave no
// more than the first half of a pair: a positive count of bytes, 0 at the
// end of input, or -1 when the read failed.
int fetchConsole(ConsoleInput& console, void* handle)
{
  wchar_t units[kConsoleUnits + 1];
  int length = 0;
  while (length == 0) {
    if (console.high != 0) {
      units[length++] = console.high;
      console.high = 0;
    }
    const ConsoleRead read = readConsole(handle, units + length, kConsoleUnits);
    // Both ways a console tells that Ctrl-C or Ctrl-Break stopped its read.
    if (read.error == ERROR_OPERATION_ABORTED &&
        (!read.ok || read.units == 0)) {
      exitInterrupted();
      return 0;
    }
    if (!read.ok)
      return -1;
    if (read.units == 0 && length == 0)
      return 0;
    length += static_cast<int>(read.units);
    if (read.units > 0 && isHighSurrogate(units[length - 1]))
      console.high = units[--length];
  }
  const int n = WideCharToMultiByte(
      consoleCodePage(), 0, units, length, console.bytes,
      static_cast<int>(sizeof console.bytes), nullptr, nullptr);
  console.next = 0;
  console.end = n > 0 ? static_cast<std::size_t>(n) : 0;
  return n > 0 ? n : -1;
}

// A console's line as the bytes of its code page, up to count of them.
long readConsoleLine(ConsoleInput& console, void* handle, char* bytes,
                     std::size_t count)
{
  std::size_t done = 0;
  while (done < count && (done == 0 || bytes[done - 1] != '\n')) {
    if (console.next == console.end) {
      const int fetched = fetchConsole(console, handle);
      // What came before the end or the failure; the next read meets it.
      if (fetched <= 0 && done > 0)
        return static_cast<long>(done);
      if (fetched <= 0)
        return fetched < 0 ? -EIO : 0;
    }
    const char* from = console.bytes + console.next;
    std::size_t n = std::min(count - done, console.end - console.next);
    if (const void* lineFeed = std::memchr(from, '\n', n))
      n = static_cast<std::size_t>(static_cast<const char*>(lineFeed) - from) +
          1;
    std::memcpy(bytes + done, from, n);
    console.next += n;
    done += n;
  }
  return static_cast<long>(done);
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
  installInterruptHandler();
}

long readSome(int fd, void* bytes, std::size_t count)
{
  // One console, standard input's, is read in a run. Its ReadFile gives
  // no text beyond ASCII at some code pages.
  static constinit ConsoleInput console{};
  if (void* handle = handleOf(fd); isConsoleHandle(handle))
    return readConsoleLine(console, handle, static_cast<char*>(bytes), count);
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

Device deviceOf(int fd)
{
  return isConsoleHandle(handleOf(fd)) ? Device::kConsole : Device::kOther;
}

bool seekBack(int fd, std::size_t count)
{
  return _lseeki64(fd, -static_cast<long long>(count), SEEK_CUR) >= 0;
}

void reportWriteError(const char* invokedAs, int error)
{
  const char* name = invokedAs != nullptr ? invokedAs : "";
  for (const char* p = name; *p != '\0'; ++p) {
    if (*p == '\\' || *p == '/' || *p == ':')
      name = p + 1;
  }
  std::size_t length = std::strlen(name);
  if (endsWithExe(name, length))
    length -= 4;
  if (length == 0) {
    name = "healthprofile";
    length = std::strlen(name);
  }
  // strerror's text stays put: the programs run one thread.
  (void)std::fprintf(stderr, "%.*s: write error: %s\n",
                     static_cast<int>(length), name,
                     std::strerror(error)); // NOLINT(concurrency-mt-unsafe)
}
