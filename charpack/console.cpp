#include "console.h"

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

// One read of fd: at most count bytes into room, or at a terminal the
// whole line that came, of which what passes count is dropped. Gives how
// many bytes went into room; 0 when input has ended, as it does at a
// terminal's line that begins with kEndOfInputKey.
std::size_t readOnce(Input& in, char* room, std::size_t count)
{
  char line[kTerminalLine];
  const bool wholeLine = in.source == Source::kTerminal;
  for (;;) {
    const long n = wholeLine ? readSome(in.fd, line, sizeof line)
                             : readSome(in.fd, room, count);
    if (n > 0 && wholeLine && line[0] == kEndOfInputKey) {
      in.ended = true; // the line that ends a console's input
      return 0;
    }
    if (n > 0) {
      const std::size_t got = std::min(static_cast<std::size_t>(n), count);
      if (wholeLine)
        std::memcpy(room, line, got);
      return got;
    }
    if (waitForRetry(n, in.fd, POLLIN))
      continue;
    in.ended = true; // the end of input, or a read error taken for it
    return 0;
  }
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
    // A write that moves nothing and reports no error finds no room.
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
  const Source source =
      isTerminal(fd) ? Source::kTerminal : Source::kDescriptor;
  return Input{source, false, fd, nullptr, nullptr, prompts};
}

Input inputFromBytes(std::string_view bytes)
{
  return Input{
      Source::kBytes, false, -1, bytes.data(), bytes.data() + bytes.size(),
      nullptr};
}

std::size_t readBytes(Input& in, char* room, std::size_t count)
{
  std::size_t got = 0;
  if (in.source == Source::kBytes) {
    got = std::min(count, static_cast<std::size_t>(in.end - in.next));
    if (got > 0)
      std::memcpy(room, in.next, got);
    in.next += got;
    return got;
  }
  if (in.prompts != nullptr) {
    flushOutput(*in.prompts);
    in.ended = in.ended || in.prompts->error != 0;
  }
  while (got < count && !in.ended)
    got += readOnce(in, room + got, count - got);
  return got;
}
