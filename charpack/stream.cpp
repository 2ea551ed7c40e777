#include "stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "system.h"

namespace {

// Whether a read or write that failed with result, an error number
// negated, is to be made again: it was interrupted, or it would have
// blocked, and then this waits until fd is ready for events.
bool waitForRetry(long result, int fd, short events)
{
  if (result == -EINTR)
    return true;
  return (result == -EAGAIN || result == -EWOULDBLOCK) &&
         awaitReady(fd, events);
}

// One read of at most capacity bytes of fd into buffer: how many came, or
// 0 once input has ended, as it does at a read error.
std::size_t readOnce(Input& in, char* buffer, std::size_t capacity)
{
  for (;;) {
    const long n = readSome(in.fd, buffer, capacity);
    if (n > 0)
      return static_cast<std::size_t>(n);
    if (waitForRetry(n, in.fd, POLLIN))
      continue;
    in.eof = true; // the end of input, or a read error taken for it
    return 0;
  }
}

// flushAndRead from a terminal or a console, a line a read: the first count
// bytes typed, and the rest of the line that holds the last of them read
// and dropped.
std::size_t readLines(Input& in, char* buffer, std::size_t count)
{
  char line[kTerminalLine];
  std::size_t got = 0;
  bool lineGoesOn = false;
  while ((got < count || lineGoesOn) && !in.eof) {
    const std::size_t n = readOnce(in, line, sizeof line);
    if (n > 0 && !lineGoesOn && in.source == Source::kConsole &&
        line[0] == kCtrlZ) {
      in.eof = true; // the line that ends a console's input
      break;
    }
    const std::size_t taken = std::min(n, count - got);
    std::memcpy(buffer + got, line, taken);
    got += taken;
    lineGoesOn = n == sizeof line && line[n - 1] != '\n';
  }
  return got;
}

} // namespace

void flushOutput(Output& out)
{
  std::size_t done = 0;
  while (done < out.length && out.fd >= 0 && out.error == 0) {
    const long n = writeSome(out.fd, out.bytes + done, out.length - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (waitForRetry(n, out.fd, POLLOUT))
      continue;
    // A write that moves nothing and reports no error finds no space.
    out.error = n < 0 ? static_cast<int>(-n) : ENOSPC;
    break;
  }
  if (out.fd >= 0)
    out.length = 0;
}

void writeText(Output& out, std::string_view text)
{
  const char* next = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    if (out.length == kOutputSize) {
      if (out.fd < 0)
        return;
      flushOutput(out);
    }
    const std::size_t n = std::min(left, kOutputSize - out.length);
    std::memcpy(out.bytes + out.length, next, n);
    out.length += n;
    next += n;
    left -= n;
  }
}

Input inputFrom(int fd, Output* prompts)
{
  Source source = Source::kDescriptor;
  switch (deviceOf(fd)) {
  case Device::kTerminal:
    source = Source::kTerminal;
    break;
  case Device::kConsole:
    source = Source::kConsole;
    break;
  case Device::kOther:
    break;
  }
  return Input{.source = source,
               .eof = false,
               .fd = fd,
               .next = nullptr,
               .end = nullptr,
               .prompts = prompts};
}

Input inputFromBytes(std::string_view bytes)
{
  return Input{.source = Source::kBytes,
               .eof = false,
               .fd = -1,
               .next = bytes.data(),
               .end = bytes.data() + bytes.size(),
               .prompts = nullptr};
}

std::size_t flushAndRead(Input& in, char* buffer, std::size_t count)
{
  std::size_t got = 0;
  if (in.source == Source::kBytes) {
    got = std::min(count, static_cast<std::size_t>(in.end - in.next));
    if (got > 0)
      std::memcpy(buffer, in.next, got);
    in.next += got;
    return got;
  }
  if (in.prompts != nullptr) {
    flushOutput(*in.prompts);
    in.eof = in.eof || in.prompts->error != 0;
  }
  if (in.source != Source::kDescriptor)
    return readLines(in, buffer, count);
  while (got < count && !in.eof)
    got += readOnce(in, buffer + got, count - got);
  return got;
}
