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

void writeTextInParts(Output& out, std::string_view text)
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

Input inputFrom(int fd, unsigned char* buffer, std::size_t capacity,
                Output* prompts)
{
  return Input{.next = buffer,
               .end = buffer,
               .fd = fd,
               .eof = false,
               .buffer = buffer,
               .capacity = capacity,
               .prompts = prompts,
               .device = deviceOf(fd),
               .lineGoesOn = false};
}

Input inputFromBytes(std::string_view bytes)
{
  const auto* first = reinterpret_cast<const unsigned char*>(bytes.data());
  return Input{.next = first,
               .end = first + bytes.size(),
               .fd = -1,
               .eof = true,
               .buffer = nullptr,
               .capacity = 0,
               .prompts = nullptr,
               .device = Device::kOther,
               .lineGoesOn = false};
}

bool flushAndRefill(Input& in)
{
  if (in.eof)
    return false;
  if (in.prompts != nullptr) {
    flushOutput(*in.prompts);
    in.eof = in.prompts->error != 0;
  }
  while (!in.eof) {
    const long n = readSome(in.fd, in.buffer, in.capacity);
    if (n > 0 && in.device == Device::kConsole && !in.lineGoesOn &&
        in.buffer[0] == kCtrlZ) {
      in.eof = true; // the line that ends a console's input
      break;
    }
    if (n > 0) {
      in.next = in.buffer;
      in.end = in.buffer + n;
      in.lineGoesOn =
          static_cast<std::size_t>(n) == in.capacity && in.end[-1] != '\n';
      return true;
    }
    if (waitForRetry(n, in.fd, POLLIN))
      continue;
    in.eof = true; // the end of input, or a read error taken for it
  }
  return false;
}

void finishInput(Input& in)
{
  if (in.fd < 0)
    return;
  if (in.device == Device::kOther) {
    // A pipe cannot seek: what it gave stays taken.
    if (in.next != in.end)
      (void)seekBack(in.fd, static_cast<std::size_t>(in.end - in.next));
    in.end = in.next;
    return;
  }
  in.next = in.end;
  while (in.lineGoesOn && flushAndRefill(in))
    in.next = in.end;
}
