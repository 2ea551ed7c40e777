// Buffered standard output and unbuffered standard input for charpack.
#ifndef CHARPACK_CONSOLE_H
#define CHARPACK_CONSOLE_H

#include <cstddef>
#include <string_view>

// More than the longest dialogue writes.
inline constexpr std::size_t kOutputSize = 512;

// Text waiting to be written. With fd -1 nothing is ever written out: the
// bytes stay for the caller to read, and what does not fit is dropped.
struct Output {
  int fd;
  std::size_t length;
  char bytes[kOutputSize];
};

// Input read straight from fd, byte for byte as asked, after `pending` has
// been flushed; or, with fd -1, the bytes from next to end.
struct Input {
  const char* next;
  const char* end;
  int fd;
  Output* pending;
};

Output outputTo(int fd);
void flushOutput(Output& out);
void writeText(Output& out, std::string_view text);
void writeByte(Output& out, char byte);

Input inputFrom(int fd, Output* pending);
Input inputFromBytes(std::string_view bytes);

// Reads into bytes until count of them have come or input ends; gives how
// many came. Nothing past them is read. A read error counts as the end.
std::size_t readBytes(Input& in, char* bytes, std::size_t count);

#endif
