// The hard cases of rounding decimal text to a double, from
// hard-conversions.txt: ties between subnormals, the DBL_MIN boundary, the
// midpoint of DBL_MAX and 2^1024 with hundreds of digits, overflow and
// underflow. Their bits were worked out in exact rational arithmetic by
// hard_conversions.py, not by any C library.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "rows.h"

#include "scan.h"

namespace {

TEST(HardConversions, EveryTextGivesTheBitsOfExactArithmetic)
{
  std::ifstream table(TEST_FILES_DIR "/hard-conversions.txt");
  ASSERT_TRUE(table.is_open()) << "cannot open hard-conversions.txt";
  int rows = 0;
  std::string line;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#')
      continue;
    ++rows;
    const std::size_t space = line.find(' ');
    ASSERT_EQ(space, 16U) << "not a row: " << shown(line);
    const std::uint64_t expected =
        std::stoull(line.substr(0, space), nullptr, 16);
    const std::string text = line.substr(space + 1);

    Input in = inputFromBytes(text);
    double value = 0;
    EXPECT_TRUE(readDouble(in, value)) << shown(text);
    EXPECT_EQ(in.next, in.end) << shown(text) << ": not all of it taken";
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value), expected)
        << shown(text) << " gives " << shown(value);
  }
  EXPECT_GT(rows, 200) << "hard-conversions.txt was cut short";
}

} // namespace
