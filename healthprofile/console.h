// Buffered standard input and output with the reads of a formatted scan:
// integers, words and decimal reals, each after skipping white space.
#ifndef HEALTHPROFILE_CONSOLE_H
#define HEALTHPROFILE_CONSOLE_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

inline constexpr std::size_t kOutputSize = 4096;

// Text waiting to be written. With fd -1 nothing is ever written out: the
// bytes stay for the caller to read, and what does not fit is dropped.
struct Output {
  int fd;
  std::size_t length;
  char bytes[kOutputSize];
};

// A window on the input. Once the window is used up it is refilled from fd
// into storage, after `pending` has been flushed, since that read may wait.
// fd is -1 once input has ended, or from the start for bytes given whole.
struct Input {
  const unsigned char* next;
  const unsigned char* end;
  int fd;
  unsigned char* storage;
  std::size_t capacity;
  Output* pending;
};

Output outputTo(int fd);
void flushOutput(Output& out);
void writeText(Output& out, std::string_view text);
void writeInt(Output& out, std::int32_t value);
// Fixed point with two decimals, rounded as the C library rounds; infinities
// and NaNs as "inf", "-inf" and "nan".
void writeFixed2(Output& out, double value);

Input inputFrom(int fd, unsigned char* storage, std::size_t capacity,
                Output* pending);
Input inputFromBytes(std::string_view bytes);

// Each read skips white space first and gives nothing when what follows is
// no answer of its kind; the bytes it took stay taken.

// An optionally signed decimal integer, clamped to the 32-bit range.
std::optional<std::int32_t> readInt(Input& in);

// An optionally signed decimal real with an optional exponent, rounded to
// the nearest double however many digits it has.
std::optional<double> readDouble(Input& in);

// The next word, up to white space, into field as a zero-terminated text.
// Whatever does not fit in size - 1 bytes is skipped. Nothing is stored at
// the end of input.
bool readWord(Input& in, char* field, std::size_t size);

#endif
