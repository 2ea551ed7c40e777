// White space and digits, byte by byte, as the C library's <cctype> has
// them in the C locale, which a program that sets no locale runs in.
#include <cctype>
#include <cstdio>

#include <gtest/gtest.h>

#include "scan.h"

namespace {

TEST(Bytes, WhiteSpaceAndDigitsAsTheCLocaleHasThem)
{
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(isSpace(c), std::isspace(c) != 0) << c;
    EXPECT_EQ(isDigit(c), std::isdigit(c) != 0) << c;
  }
  EXPECT_FALSE(isSpace(EOF));
  EXPECT_FALSE(isDigit(EOF));
}

} // namespace
