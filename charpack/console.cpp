#include "console.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <poll.h>

#include "system.h"

namespace {

// Whether a call that failed with error may go on once fd is ready.
bool mayWait(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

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
        std::memcpy(bytes, line, kept);
      return kept;
    }
    if (n < 0 &&
        (errno == EINTR || (mayWait(errno) && awaitReady(in.fd, POLLIN))))
      continue;
    in.ended = true; // the end of input, or a read error taken for it
    return 0;
  }
}

} // namespace

Output outputTo(int fd)
{
  Output out{};
  out.fd = fd;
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
    if (n < 0 &&
        (errno == EINTR || (mayWait(errno) && awaitReady(out.fd, POLLOUT))))
      continue;
    out.readerGone = n < 0 && errno == EPIPE;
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
    std::memcpy(out.bytes + out.length, text.data(), n);
    out.length += n;
    text.remove_prefix(n);
  }
}

void writeByte(Output& out, char byte)
{
  if (out.length == kOutputSize) {
    if (out.fd < 0)
      return;
    flushOutput(out);
  }
  out.bytes[out.length++] = byte;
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
    std::copy_n(in.next, n, bytes);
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
