// Names for the rows of a parameterised test: each row carries its own, so
// that a test is listed as ReadInt/HyphenatedDate rather than ReadInt/15.
#ifndef TESTSUPPORT_ROWS_H
#define TESTSUPPORT_ROWS_H

#include <string>

#include <gtest/gtest.h>

template <typename Row>
std::string rowName(const testing::TestParamInfo<Row>& row)
{
  return row.param.name;
}

#endif
