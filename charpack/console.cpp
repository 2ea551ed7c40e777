#include "console.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <poll.h>

#include "system.h"

namespace {

// Whether a read or write that gave result goes on at once (interrupted)
// or once fd is ready for events (it would have blocked); results below 0
// are error numbers negated.
bool goesOn(long result, int fd, short events)
{
  if (result == -EINTR)
    return true;
  return (result == -EAGAIN || result == -EWOULDBLOCK) &&
         awaitReady(fd, events);
}

// Copies n bytes eight at a time, in moves the compiler makes inline: the
// program imports no memcpy, whose binding at start-up alone would cost
// more than all the copies of a run.
void copyBytes(char* to, const char* from, std::size_t n)
{
  if (n >= 8) {
    const std::size_t last = n - 8;
    for (std::size_t i = 0; i < last; i += 8)
      std::memcpy(to + i, from + i, 8);
    std::memcpy(to + last, from + last, 8); // may overlap the one before
    return;
  }
  for (std::size_t i = 0; i < n; ++i)
    to[i] = from[i];
}

// One read of fd, at most count bytes into bytes; at a terminal the whole
// line that came, of which the first count bytes are kept. Gives how many
// bytes came; 0 when input has ended.
std::size_t readOnce(Input& in, char* bytes, std::size_t count)
{
  char line[kTerminalLine];
  const bool wholeLine = in.source == Source::kTerminal;
  for (;;) {
    const long n = wholeLine ? readSome(in.fd, line, sizeof line)
                             : readSome(in.fd, bytes, count);
    if (n > 0) {
      const std::size_t kept = std::min(static_cast<std::size_t>(n), count);
      if (wholeLine)
        copyBytes(bytes, line, kept);
      return kept;
    }
    if (goesOn(n, in.fd, POLLIN))
      continue;
    in.ended = true; // the end of input, or a read error taken for it
    return 0;
  }
}

} // namespace

Output outputTo(int fd)
{
  // The bytes are written before they are read: filling them with zeros
  // would cost more than the writes of a whole run.
  Output out; // NOLINT(cppcoreguidelines-pro-type-member-init)
  out.fd = fd;
  out.readerGone = false;
  out.length = 0;
  return out;
}

void flushOutput(Output& out)
{
  std::size_t done = 0;
  while (done < out.length && out.fd >= 0 && !out.readerGone) {
    const long n = writeSome(out.fd, out.bytes + done, out.length - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (goesOn(n, out.fd, POLLOUT))
      continue;
    out.readerGone = n == -EPIPE;
    break; // closed or full: what is left is lost
  }
  if (out.fd >= 0)
    out.length = 0;
}

void writeText(Output& out, std::string_view text)
{
  while (!text.empty()) {
    if (out.length == kOutputSize) {
      if (out.fd < 0)
        return;
      flushOutput(out);
    }
    const std::size_t n = std::min(text.size(), kOutputSize - out.length);
    copyBytes(out.bytes + out.length, text.data(), n);
    out.length += n;
    text.remove_prefix(n);
  }
}

Input inputFrom(int fd, Output* pending)
{
  const Source source =
      isTerminal(fd) ? Source::kTerminal : Source::kDescriptor;
  return Input{source, false, fd, nullptr, nullptr, pending};
}

Input inputFromBytes(std::string_view bytes)
{
  return Input{
      Source::kBytes, false, -1, bytes.data(), bytes.data() + bytes.size(),
      nullptr};
}

std::size_t readBytes(Input& in, char* bytes, std::size_t count)
{
  if (in.source == Source::kBytes) {
    const std::size_t n =
        std::min(count, static_cast<std::size_t>(in.end - in.next));
    copyBytes(bytes, in.next, n);
    in.next += n;
    return n;
  }
  if (in.pending != nullptr) {
    flushOutput(*in.pending);
    in.ended = in.ended || in.pending->readerGone;
  }
  std::size_t got = 0;
  while (got < count && !in.ended)
    got += readOnce(in, bytes + got, count - got);
  return got;
}
