// Drives the dialogue from the fuzzer's bytes and checks every line it
// wrote against a rendering worked out here another way: digits picked
// from bit 31 down, and the packed word built byte by byte from the rule
// that each later high character inverts the bytes before it. The first
// byte says how the rest comes in: through a pipe a few bytes at a time,
// or as a terminal or a Windows console gives it, a line a read.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "dialogue.h"
#include "stream.h"

namespace {

void require(bool holds, const char* what)
{
  if (!holds) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

std::string digits(std::uint32_t value)
{
  std::string text;
  for (int bit = 31; bit >= 0; --bit) {
    const bool set = ((value >> bit) & 1U) != 0;
    if (set || !text.empty())
      text += set ? '1' : '0';
  }
  require(text.size() <= 32, "at most 32 digits");
  return text;
}

std::uint32_t packedByRule(const unsigned char (&codes)[4])
{
  std::uint32_t word = 0;
  for (int n = 0; n < 4; ++n) {
    unsigned byte = codes[n];
    for (int later = n + 1; later < 4; ++later) {
      if (codes[later] >= 0x80)
        byte ^= 0xFFU;
    }
    word |= static_cast<std::uint32_t>(byte) << (8 * (3 - n));
  }
  return word;
}

std::size_t queued(int fd)
{
  int n = 0;
  require(ioctl(fd, FIONREAD, &n) == 0, "the pipe's bytes counted");
  return static_cast<std::size_t>(n);
}

// How bytes come through a pipe: each part is written only once the
// reader has taken all of the one before, so that no read gets more
// than a part. Parts are `window` bytes long, or at a terminal lines of
// at most kTerminalLine bytes.
struct Feed {
  std::string_view bytes;
  std::size_t window; // 0: a line a part
  int ends[2];
  std::atomic<bool> done;
  std::size_t written;
};

// The size of the next part of what is left.
std::size_t partOf(std::string_view left, std::size_t window)
{
  std::size_t part = window;
  if (part == 0) {
    const std::size_t lineFeed = left.find('\n');
    part = lineFeed == std::string_view::npos ? left.size() : lineFeed + 1;
    part = part < kTerminalLine ? part : kTerminalLine;
  }
  return part < left.size() ? part : left.size();
}

// What a console gives before a line that begins with Ctrl-Z, which ends
// input there.
std::string_view typedBeforeTheEnd(std::string_view bytes)
{
  std::size_t at = 0;
  while (at < bytes.size() && bytes[at] != kCtrlZ) {
    // To the start of the next line, part by part.
    std::size_t part = 0;
    do {
      part = partOf(bytes.substr(at), 0);
      at += part;
    } while (at < bytes.size() && bytes[at - 1] != '\n');
  }
  return bytes.substr(0, at);
}

// How far a reader of a line a read takes the bytes: through the line
// that holds the fourth byte, or through a console's line that begins
// with Ctrl-Z.
std::size_t takenFromLines(std::string_view bytes, bool console)
{
  std::size_t at = 0;
  bool lineGoesOn = false;
  while (at < bytes.size() && (at < 4 || lineGoesOn)) {
    const bool ctrlZ = console && !lineGoesOn && bytes[at] == kCtrlZ;
    const std::size_t part = partOf(bytes.substr(at), 0);
    at += part;
    if (ctrlZ)
      break;
    lineGoesOn = part == kTerminalLine && bytes[at - 1] != '\n';
  }
  return at;
}

void feed(Feed& f)
{
  std::string_view left = f.bytes;
  while (!left.empty() && !f.done) {
    const std::size_t part = partOf(left, f.window);
    require(write(f.ends[1], left.data(), part) == static_cast<long>(part),
            "a part written whole");
    f.written += part;
    left.remove_prefix(part);
    while (!f.done && queued(f.ends[0]) > 0)
      std::this_thread::yield();
  }
  close(f.ends[1]);
}

// The dialogue on the bytes fed so; gives what it wrote, and how many
// bytes it took.
std::string throughAPipe(std::string_view bytes, std::size_t window,
                         Source source, std::size_t& taken)
{
  Feed f{bytes, window, {-1, -1}, false, 0};
  require(pipe(f.ends) == 0, "a pipe");
  std::thread writer(feed, std::ref(f));
  Output out = outputTo(-1);
  Input in = inputFrom(f.ends[0], nullptr);
  in.source = source;
  runDialogue(in, out);
  f.done = true;
  writer.join();
  taken = f.written - queued(f.ends[0]);
  close(f.ends[0]);
  return {out.bytes, out.length};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size)
{
  if (size == 0)
    return 0;
  Source source = Source::kDescriptor;
  if ((data[0] & 0x80U) != 0)
    source = (data[0] & 0x40U) != 0 ? Source::kConsole : Source::kTerminal;
  const bool terminal = source != Source::kDescriptor;
  const std::size_t window = terminal ? 0 : 1 + data[0] % 8U;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1),
                               size - 1);
  const std::string_view typed =
      source == Source::kConsole ? typedBeforeTheEnd(bytes) : bytes;
  data = reinterpret_cast<const std::uint8_t*>(typed.data());
  size = typed.size();
  Output out = outputTo(-1);
  Input in = inputFromBytes(typed);
  runDialogue(in, out);
  std::size_t taken = 0;
  require(throughAPipe(bytes, window, source, taken) ==
              std::string_view(out.bytes, out.length),
          "the same dialogue through a pipe");
  require(terminal || taken == (size < 4 ? size : 4),
          "four bytes taken from a pipe, no more");
  require(!terminal ||
              taken == takenFromLines(bytes, source == Source::kConsole),
          "the lines through the fourth byte taken, no more");

  unsigned char codes[4] = {};
  for (std::size_t i = 0; i < 4 && i < size; ++i)
    codes[i] = data[i];
  std::string expected = "Enter 4 characters: ";
  for (const unsigned char code : codes) {
    const std::uint32_t widened = code >= 0x80 ? 0xFFFFFF00U | code : code;
    expected += "'";
    expected += static_cast<char>(code);
    expected += "' in binary: " + digits(widened) + "\n";
  }
  expected += "Packing...\n" + digits(packedByRule(codes)) + "\n";
  require(std::string_view(out.bytes, out.length) == expected, "the dialogue");
  require(static_cast<std::size_t>(in.next - typed.data()) ==
              (size < 4 ? size : 4),
          "four bytes read, no more");
  return 0;
}
