// The classes of bytes a formatted scan tells apart, as the C locale has
// them, and where a run of bytes of one class ends. Runs are found 16 bytes
// at a time with SSE2 where the processor has it (every x86-64 does), and
// a byte at a time elsewhere or when the build asks for portable code only.
#ifndef HEALTHPROFILE_BYTECLASS_H
#define HEALTHPROFILE_BYTECLASS_H

// Both take a byte or the -1 that stands for the end of input.
constexpr bool isSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool isDigit(int c) { return c >= '0' && c <= '9'; }

enum class ByteClass : unsigned char {
  kSpace, // blank, \t, \n, \v, \f, \r
  kWord,  // every byte that is not white space
  kDigit, // 0 to 9
  kZero,  // 0
};

constexpr bool isOfClass(ByteClass of, unsigned char c)
{
  switch (of) {
  case ByteClass::kSpace:
    return isSpace(c);
  case ByteClass::kWord:
    return !isSpace(c);
  case ByteClass::kDigit:
    return isDigit(c);
  case ByteClass::kZero:
    return c == '0';
  }
  return false;
}

// The first byte from p on that is not of the class, or end.
const unsigned char* endOfRun(ByteClass of, const unsigned char* p,
                              const unsigned char* end);

// The same a byte at a time: the fallback, and what the tests compare with.
inline const unsigned char*
endOfRunByBytes(ByteClass of, const unsigned char* p, const unsigned char* end)
{
  while (p != end && isOfClass(of, *p))
    ++p;
  return p;
}

#endif
