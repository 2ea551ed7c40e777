// Drives the dialogue from the fuzzer's bytes and checks every line it
// wrote against a rendering worked out here another way: digits picked
// from bit 31 down, and the packed word built byte by byte from the rule
// that each later high character inverts the bytes before it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console.h"
#include "dialogue.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size)
{
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Output out = outputTo(-1);
  Input in = inputFromBytes(bytes);
  runDialogue(in, out);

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
  require(static_cast<std::size_t>(in.next - bytes.data()) ==
              (size < 4 ? size : 4),
          "four bytes read, no more");
  return 0;
}
