// A number read as std::optional, which the tests compare and print.
#ifndef HEALTHPROFILE_TESTS_TAKEN_H
#define HEALTHPROFILE_TESTS_TAKEN_H

#include <optional>

#include "scan.h"

template <typename Number>
std::optional<Number> taken(const Scanned<Number>& read)
{
  return read.taken ? std::optional<Number>(read.value) : std::nullopt;
}

#endif
