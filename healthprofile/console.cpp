/*
 * Moves bytes between descriptors and buffers. Text gathers in the output until the buffer is full
 * or flushed, and a refill replaces the whole input window with one read. The refill flushes the
 * pending output first, so a prompt is out before the read waits.
 */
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
    // A write may take only part of the bytes; the loop goes on from there.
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
    // Tested only while text remains, so a buffer just filled waits. With 4090 bytes held, 10 more
    // go in as 6, a flush, then 4.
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

Input inputFrom(int fd, unsigned char* storage, std::size_t capacity,
                Output* pending)
{
  return Input{storage, storage, fd, false, storage, capacity, pending};
}

Input inputFromBytes(std::string_view bytes)
{
  const auto* first = reinterpret_cast<const unsigned char*>(bytes.data());
  // Already ended, so refill never reads from descriptor -1.
  return Input{first, first + bytes.size(), -1, true, nullptr, 0, nullptr};
}

bool refill(Input& in)
{
  if (in.ended)
    return false;
  if (in.pending != nullptr)
    flushOutput(*in.pending);
  for (;;) {
    const ssize_t n = read(in.fd, in.storage, in.capacity);
    if (n > 0) {
      in.next = in.storage;
      in.end = in.storage + n;
      return true;
    }
    if (n < 0 && errno == EINTR)
      continue;
    in.ended = true; // a read error counts as the end of input
    return false;
  }
}
