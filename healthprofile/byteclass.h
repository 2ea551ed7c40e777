// The classes of bytes a formatted scan tells apart, as the C locale has
// them, and where a run of bytes of one class ends.
#ifndef HEALTHPROFILE_BYTECLASS_H
#define HEALTHPROFILE_BYTECLASS_H

#include <algorithm>

// Both take a byte or the -1 that stands for the end of input.
constexpr bool isSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool isDigit(int c) { return c >= '0' && c <= '9'; }

// One bit each, so that a byte's classes are one entry of a table.
enum class ByteClass : unsigned char {
  kSpace = 1, // blank, \t, \n, \v, \f, \r
  kWord = 2,  // every byte that is not white space
  kDigit = 4, // 0 to 9
  kZero = 8,  // 0
};

struct ByteClassTable {
  unsigned char of[256]; // the bits of the classes each byte is of
};

constexpr int bitOf(ByteClass of) { return static_cast<int>(of); }

constexpr ByteClassTable makeByteClassTable()
{
  ByteClassTable table{};
  for (int c = 0; c < 256; ++c) {
    int bits = bitOf(isSpace(c) ? ByteClass::kSpace : ByteClass::kWord);
    if (isDigit(c))
      bits |= bitOf(ByteClass::kDigit);
    if (c == '0')
      bits |= bitOf(ByteClass::kZero);
    table.of[c] = static_cast<unsigned char>(bits);
  }
  return table;
}

inline constexpr ByteClassTable kByteClasses = makeByteClassTable();

constexpr bool isOfClass(ByteClass of, unsigned char c)
{
  return (kByteClasses.of[c] & static_cast<unsigned char>(of)) != 0;
}

// The first byte from p on that is not of the class, or end.
inline const unsigned char* endOfRun(ByteClass of, const unsigned char* p,
                                     const unsigned char* end)
{
  return std::find_if_not(p, end,
                          [of](unsigned char c) { return isOfClass(of, c); });
}

#endif
