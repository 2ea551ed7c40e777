// The reads of a formatted scan: "%d", "%lf" and "%s" on the buffered
// standard input. Each skips white space first, then takes what can continue an
// answer of its kind, and gives nothing when what follows is no such
// answer; the bytes it took stay taken.
#ifndef HEALTHPROFILE_SCAN_H
#define HEALTHPROFILE_SCAN_H

#include <cstddef>
#include <cstdint>

#include "stream.h"

// White space and digits as the C locale has them. Both take a byte or
// the -1 that stands for the end of input.
constexpr bool isSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool isDigit(int c) { return c >= '0' && c <= '9'; }

// An optionally signed decimal integer, clamped to the 32-bit range, into
// value; false, and value as it was, when what followed the white space
// was no whole number.
bool readInt(Input& in, std::int32_t& value);

// An optionally signed decimal real with an optional exponent, rounded to
// the nearest double however many digits it has, into value; false, and
// value as it was, when what followed the white space was no whole number.
bool readDouble(Input& in, double& value);

// The next word, up to white space, into field as a zero-terminated text.
// Whatever does not fit in size - 1 bytes is skipped; size is at least 1.
// Nothing is stored at the end of input.
bool readWord(Input& in, char* field, std::size_t size);

#endif
