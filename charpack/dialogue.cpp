#include "dialogue.h"

#include <cstdint>

#include "binary.h"

namespace {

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
  writeText(out, "Enter 4 characters: ");
  // The next four bytes, whatever they are; at a terminal the rest of the
  // line that holds the fourth is read and dropped. How many came does not
  // matter: those that input ended before stay 0.
  char typed[4] = {};
  (void)flushAndRead(in, typed, sizeof typed);
  const auto a = static_cast<signed char>(typed[0]);
  const auto b = static_cast<signed char>(typed[1]);
  const auto c = static_cast<signed char>(typed[2]);
  const auto d = static_cast<signed char>(typed[3]);

  showChar(out, a);
  showChar(out, b);
  showChar(out, c);
  showChar(out, d);
  writeText(out, "Packing...\n");
  const std::uint32_t packed = packChars(a, b, c, d);
  printBinary(out, packed);
  writeText(out, "\n");
}
