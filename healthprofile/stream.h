// The buffered standard streams: a buffer of standard input that read(2)
// fills, and text gathered for standard output that write(2) sends. Before
// each read the prompts waiting are flushed, so that a question is out
// before the read that may wait for its answer.
#ifndef HEALTHPROFILE_STREAM_H
#define HEALTHPROFILE_STREAM_H

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "system.h"

inline constexpr std::size_t kOutputSize = 4096;

// Text waiting to be written. With fd -1 nothing is ever written out: the
// bytes stay for the caller to read, and what does not fit is dropped.
struct Output {
  int fd;
  int error; // 0, or why a write failed (EPIPE: the reader has gone); once
             // one has failed, none is tried again
  std::size_t length;
  char bytes[kOutputSize];
};

// Ctrl-Z: at a Windows console, a line that begins with it ends the input.
inline constexpr unsigned char kCtrlZ = 0x1A;

// The input not yet taken, from next to end. Once it is used up, buffer
// is filled again from fd, after `prompts` has been flushed.
struct Input {
  const unsigned char* next;
  const unsigned char* end;
  int fd;   // -1 for bytes given whole
  bool eof; // no byte will come in again
  unsigned char* buffer;
  std::size_t capacity;
  Output* prompts; // flushed before each read of fd
  Device device;   // what fd is: a terminal or a console gives a line a read
  bool lineGoesOn; // the last read filled the buffer without ending a line,
                   // which goes on in the next read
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

// Text too long for the space left in the buffer, written in parts.
void writeTextInParts(Output& out, std::string_view text);

inline void writeText(Output& out, std::string_view text)
{
  if (text.size() > kOutputSize - out.length) {
    writeTextInParts(out, text);
    return;
  }
  std::memcpy(out.bytes + out.length, text.data(), text.size());
  out.length += text.size();
}

Input inputFrom(int fd, unsigned char* buffer, std::size_t capacity,
                Output* prompts);
Input inputFromBytes(std::string_view bytes);

// Flushes the prompts, then fills the used-up buffer from fd; false once
// input has ended, which is final. Input ends at the end of fd, at a read
// error, at a console's line that begins with kCtrlZ, and once a write of
// the prompts has failed, since nobody can see the questions any more.
bool flushAndRefill(Input& in);

// The next byte, left in place, or -1 at the end of input.
inline int peekByte(Input& in)
{
  if (in.next == in.end && !flushAndRefill(in))
    return -1;
  return *in.next;
}

// Leaves fd for whoever reads it next. What was read ahead and not taken
// goes back to fd when it can seek, so that the next reader starts right
// after the last answer taken. A terminal or a console cannot seek: there
// the rest of the line that holds the last answer is read and dropped,
// however many reads that takes, so that nothing typed on it is left over
// for the shell; a read that does not fill the buffer, or ends in a line
// feed, ends the line. Once input has ended, nothing more is read.
void finishInput(Input& in);

#endif
