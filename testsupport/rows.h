// Rows of parameterised tests: each row carries its own name, so that a
// test is listed as ReadInt/HyphenatedDate rather than ReadInt/15; and its
// fields are shown readably when a row fails.
#ifndef TESTSUPPORT_ROWS_H
#define TESTSUPPORT_ROWS_H

#include <cstddef>
#include <iomanip>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

template <typename Row>
std::string rowName(const testing::TestParamInfo<Row>& row)
{
  return row.param.name;
}

// A field of a row as a failure shows it, as GoogleTest prints values.
template <typename T> std::string shown(const T& value)
{
  return testing::PrintToString(value);
}

// Text escaped, and cut short after 40 bytes with its length given, so
// that a row of thousands of bytes still shows in a line.
inline std::string shown(const std::string& text)
{
  constexpr std::size_t kShown = 40;
  if (text.size() <= kShown)
    return testing::PrintToString(text);
  return testing::PrintToString(text.substr(0, kShown)) + "... (" +
         std::to_string(text.size()) + " bytes)";
}

// Every digit that tells one double from its neighbours.
inline std::string shown(double value)
{
  std::ostringstream text;
  text << std::setprecision(std::numeric_limits<double>::max_digits10) << value;
  return text.str();
}

template <typename T> std::string shown(const std::optional<T>& value)
{
  return value ? shown(*value) : "nullopt";
}

#endif
