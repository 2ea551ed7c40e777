#include "byteclass.h"

#if defined(__SSE2__) && !defined(PORTABLE_ONLY)
#include <bit>
#include <emmintrin.h>
#endif

namespace {

#if defined(__SSE2__) && !defined(PORTABLE_ONLY)

// 0xFF in each byte of block whose value less low is at most span, taken
// as unsigned bytes; 0 in the others.
__m128i within(__m128i block, char low, char span)
{
  const __m128i offset = _mm_sub_epi8(block, _mm_set1_epi8(low));
  return _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(span)), offset);
}

__m128i spacesIn(__m128i block)
{
  return _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(' ')),
                      within(block, '\t', '\r' - '\t'));
}

// 0xFF in each byte of block that is of the class, 0 in the others.
template <ByteClass kClass> __m128i membersOf(__m128i block)
{
  switch (kClass) {
  case ByteClass::kSpace:
    return spacesIn(block);
  case ByteClass::kWord:
    return _mm_xor_si128(spacesIn(block), _mm_set1_epi32(-1));
  case ByteClass::kDigit:
    return within(block, '0', 9);
  case ByteClass::kZero:
    return _mm_cmpeq_epi8(block, _mm_set1_epi8('0'));
  }
}

__m128i blockAt(const unsigned char* p)
{
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// One bit for each byte of the 16 at p that is not of the class.
template <ByteClass kClass> unsigned strangersAt(const unsigned char* p)
{
  return ~static_cast<unsigned>(
             _mm_movemask_epi8(membersOf<kClass>(blockAt(p)))) &
         0xFFFFU;
}

// Whether the 64 bytes at p all pass test, a block of 16 at a time.
template <__m128i (*test)(__m128i)> bool allOf(const unsigned char* p)
{
  const __m128i all = _mm_and_si128(
      _mm_and_si128(test(blockAt(p)), test(blockAt(p + 16))),
      _mm_and_si128(test(blockAt(p + 32)), test(blockAt(p + 48))));
  return _mm_movemask_epi8(all) == 0xFFFF;
}

__m128i blanksIn(__m128i block)
{
  return _mm_cmpeq_epi8(block, _mm_set1_epi8(' '));
}

// Whether the 64 bytes at p are all of the class. A long run of white
// space is most often blanks, which one compare a block tells.
template <ByteClass kClass> bool allOfClass(const unsigned char* p)
{
  if (kClass == ByteClass::kSpace && allOf<blanksIn>(p))
    return true;
  return allOf<membersOf<kClass>>(p);
}

// The first block alone, so that a short run costs one look; then four
// blocks a look while the run goes on; the last few bytes one by one.
// Measured on runs of 4 MiB: 0.3 to 0.7 instructions a byte, where a loop
// over the bytes four at a time took 4.25 to 5.25.
template <ByteClass kClass>
const unsigned char* run(const unsigned char* p, const unsigned char* end)
{
  if (end - p >= 16) {
    if (const unsigned strangers = strangersAt<kClass>(p))
      return p + std::countr_zero(strangers);
    p += 16;
  }
  while (end - p >= 64 && allOfClass<kClass>(p))
    p += 64;
  while (end - p >= 16) {
    if (const unsigned strangers = strangersAt<kClass>(p))
      return p + std::countr_zero(strangers);
    p += 16;
  }
  return endOfRunByBytes(kClass, p, end);
}

#else

template <ByteClass kClass>
const unsigned char* run(const unsigned char* p, const unsigned char* end)
{
  return endOfRunByBytes(kClass, p, end);
}

#endif

} // namespace

const unsigned char* endOfRun(ByteClass of, const unsigned char* p,
                              const unsigned char* end)
{
  switch (of) {
  case ByteClass::kSpace:
    return run<ByteClass::kSpace>(p, end);
  case ByteClass::kWord:
    return run<ByteClass::kWord>(p, end);
  case ByteClass::kDigit:
    return run<ByteClass::kDigit>(p, end);
  case ByteClass::kZero:
    return run<ByteClass::kZero>(p, end);
  }
  return p;
}
