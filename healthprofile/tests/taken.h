// A number read as std::optional, which the tests compare and print. A
// read that fails must leave its variable as it was.
#ifndef HEALTHPROFILE_TESTS_TAKEN_H
#define HEALTHPROFILE_TESTS_TAKEN_H

#include <optional>

#include <gtest/gtest.h>

#include "scan.h"

template <typename Number>
std::optional<Number> taken(bool (*read)(Input&, Number&), Input& in)
{
  constexpr Number kBefore = 77;
  Number value = kBefore;
  if (read(in, value))
    return value;
  EXPECT_EQ(value, kBefore) << "a read that failed stored a value";
  return std::nullopt;
}

#endif
