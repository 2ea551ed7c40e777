#include "print.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace {

// What snprintf made of a figure; nothing if it failed.
void writePrinted(Output& out, const char* text, int length)
{
  if (length > 0)
    writeText(out, {text, static_cast<std::size_t>(length)});
}

} // namespace

void writeInt(Output& out, std::int32_t value)
{
  char text[12] = {}; // "-2147483648" and the terminating zero
  writePrinted(out, text, std::snprintf(text, sizeof text, "%" PRId32, value));
}

void writeFixed2(Output& out, double value)
{
  if (std::isnan(value)) {
    writeText(out, "nan");
    return;
  }
  // A sign, the 309 digits of the largest double, the point, two decimals
  // and the terminating zero.
  char text[1 + 309 + 3 + 1] = {};
  writePrinted(out, text, std::snprintf(text, sizeof text, "%.2f", value));
}
