// Buffered standard output and unbuffered standard input for charpack.
// Reading flushes the text waiting first, so that the prompt is out before
// the read that may wait for the answer.
#ifndef CHARPACK_STREAM_H
#define CHARPACK_STREAM_H

#include <cerrno>
#include <cstddef>
#include <string_view>

// More than the longest dialogue writes.
inline constexpr std::size_t kOutputSize = 512;

// The buffer a terminal's line is read into: as large as the longest line
// a terminal gives (4095 bytes and a line feed in Linux's canonical mode,
// 1024 bytes on macOS), so that a read from one never fills it without
// ending the line. A read that does, as a Windows console's read of a
// longer line does, leaves the rest of the line for the next read.
inline constexpr std::size_t kTerminalLine = 4096;

// Ctrl-Z: at a Windows console, a line that begins with it ends the input.
inline constexpr char kCtrlZ = 0x1A;

// Text waiting to be written. With fd -1 nothing is ever written out: the
// bytes stay for the caller to read, and what does not fit is dropped.
struct Output {
  int fd;
  int error; // 0, or why a write failed (EPIPE: the reader has gone); once
             // one has failed, none is tried again
  std::size_t length;
  char bytes[kOutputSize];
};

// Where the input comes from.
enum class Source : unsigned char {
  kBytes,      // bytes given whole, from next to end
  kDescriptor, // fd, read exactly as far as asked: the rest stays unread
  kTerminal,   // fd, a terminal: the rest of the line read is dropped, so
               // that nothing typed is left over for the shell
  kConsole,    // fd, a Windows console: as a terminal, and a line that
               // begins with kCtrlZ ends the input
};

struct Input {
  Source source;
  bool eof; // no byte will come in again
  int fd;
  const char* next; // the bytes given whole
  const char* end;
  Output* prompts; // flushed before fd is read
};

constexpr Output outputTo(int fd)
{
  Output out{};
  out.fd = fd;
  return out;
}

// Writes out what is waiting. A write that would block waits until it
// can go on; one that fails sets out.error and drops the rest.
void flushOutput(Output& out);

// Whether what was written is lost for another reason than a reader who
// chose to stop: the run has then failed.
inline bool outputLost(const Output& out)
{
  return out.error != 0 && out.error != EPIPE;
}

// Text too long for the space left in the buffer is written in parts.
void writeText(Output& out, std::string_view text);

// Inline: printBinary writes every digit on its own.
inline void writeByte(Output& out, char byte)
{
  if (out.length == kOutputSize) {
    if (out.fd < 0)
      return;
    flushOutput(out);
  }
  out.bytes[out.length++] = byte;
}

Input inputFrom(int fd, Output* prompts);
Input inputFromBytes(std::string_view bytes);

// Flushes the prompts, then reads count bytes into buffer, or as many as
// come before input ends; gives how many came. Bytes given whole are
// copied, and nothing is flushed. From a terminal or a console it reads
// whole lines and drops what comes after the count up to the end of its
// line, however many reads that takes. Input ends at the end of fd, at a
// read error, at a console's line that begins with kCtrlZ, and once a
// write of `prompts` has failed, since nobody can see the prompt any more.
std::size_t flushAndRead(Input& in, char* buffer, std::size_t count);

#endif
