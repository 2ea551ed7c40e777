#include "console.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

Output outputTo(int fd)
{
  Output out{};
  out.fd = fd;
  return out;
}

void flushOutput(Output& out)
{
  if (out.fd < 0)
    return;
  std::size_t done = 0;
  while (done < out.length) {
    const ssize_t n = write(out.fd, out.bytes + done, out.length - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (n < 0 && errno == EINTR)
      continue;
    else
      break; // closed or full: what is left is lost, and nobody is told
  }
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
  return Input{nullptr, nullptr, fd, pending};
}

Input inputFromBytes(std::string_view bytes)
{
  return Input{bytes.data(), bytes.data() + bytes.size(), -1, nullptr};
}

std::size_t readBytes(Input& in, char* bytes, std::size_t count)
{
  if (in.fd < 0) {
    const std::size_t n =
        std::min(count, static_cast<std::size_t>(in.end - in.next));
    std::memcpy(bytes, in.next, n);
    in.next += n;
    return n;
  }
  if (in.pending != nullptr)
    flushOutput(*in.pending);
  std::size_t got = 0;
  while (got < count) {
    const ssize_t n = read(in.fd, bytes + got, count - got);
    if (n > 0)
      got += static_cast<std::size_t>(n);
    else if (n < 0 && errno == EINTR)
      continue;
    else {
      in.fd = -1;
      break;
    }
  }
  return got;
}
