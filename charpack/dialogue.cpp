#include "dialogue.h"

#include <cstdint>

#include "binary.h"

namespace {

// The four characters, as a scan of "%c%c%c%c" takes them: the next four
// bytes whatever they are. Those that input ended before stay 0.
void scanChars(Input& in, signed char& a, signed char& b, signed char& c,
               signed char& d)
{
  char bytes[4] = {};
  readBytes(in, bytes, sizeof bytes);
  a = static_cast<signed char>(bytes[0]);
  b = static_cast<signed char>(bytes[1]);
  c = static_cast<signed char>(bytes[2]);
  d = static_cast<signed char>(bytes[3]);
}

// One line: the character itself between apostrophes, then its code.
void showChar(Output& out, signed char c)
{
  writeText(out, "'");
  writeByte(out, static_cast<char>(c));
  writeText(out, "' in binary: ");
  printBinary(out, widenChar(c));
  writeText(out, "\n");
}

} // namespace

void runDialogue(Input& in, Output& out)
{
  signed char a = 0;
  signed char b = 0;
  signed char c = 0;
  signed char d = 0;

  writeText(out, "Enter 4 characters: ");
  scanChars(in, a, b, c, d);
  showChar(out, a);
  showChar(out, b);
  showChar(out, c);
  showChar(out, d);
  writeText(out, "Packing...\n");
  const std::uint32_t packed = packChars(a, b, c, d);
  printBinary(out, packed);
  writeText(out, "\n");
}
