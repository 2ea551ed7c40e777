// A program's report of a write error, from its own system calls: one line
// on standard error, ended by a line feed alone, under the last part of
// the name the program was invoked by, or under its own name, PROGRAM_NAME,
// where that is empty or missing.
#include "system.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include "rows.h"

namespace {

struct NameCase {
  const char* name;
  const char* invokedAs; // argv[0]
  std::string shown;     // the name the report gives
};

void PrintTo(const NameCase& c, std::ostream* os)
{
  *os << c.name << " {" << (c.invokedAs == nullptr ? "null" : c.invokedAs)
      << "}";
}

// What the report writes on standard error, caught in a pipe.
std::string reported(const char* invokedAs)
{
  int ends[2] = {-1, -1};
#ifdef _WIN32
  prepareStandardStreams(); // standard error in binary mode
  if (_pipe(ends, 4096, _O_BINARY) != 0)
    return "no pipe";
#else
  if (pipe(ends) != 0)
    return "no pipe";
#endif
  const int error = dup(2);
  dup2(ends[1], 2);
  reportWriteError(invokedAs, ENOSPC);
  dup2(error, 2);
  close(error);
  close(ends[1]);
  std::string shown;
  char bytes[256];
  for (int n; (n = static_cast<int>(read(ends[0], bytes, sizeof bytes))) > 0;)
    shown.append(bytes, static_cast<std::size_t>(n));
  close(ends[0]);
  return shown;
}

class AWriteError : public testing::TestWithParam<NameCase> {};

TEST_P(AWriteError, IsReportedUnderTheNameInvoked)
{
  EXPECT_EQ(reported(GetParam().invokedAs),
            GetParam().shown + ": write error: " + std::strerror(ENOSPC) +
                "\n");
}

const std::string kLong(300, 'n');

std::vector<NameCase> names()
{
  std::vector<NameCase> rows = {
      {"Null", nullptr, PROGRAM_NAME},
      {"Empty", "", PROGRAM_NAME},
      {"InAFolder", "/usr/bin/" PROGRAM_NAME, PROGRAM_NAME},
      {"Relative", "./renamed", "renamed"},
      {"AFolderAlone", "bin/", PROGRAM_NAME},
  };
#ifdef _WIN32
  rows.insert(rows.end(),
              {{"WithDriveAndSuffix", "C:\\bin\\RENAMED.EXE", "RENAMED"},
               {"ADrive", "D:renamed", "renamed"},
               {"TheSuffixAlone", "bin\\.exe", PROGRAM_NAME}});
#else
  // As long as a file's name can be, and no longer.
  rows.push_back({"Long", kLong.c_str(), kLong.substr(0, 255)});
#endif
  return rows;
}

INSTANTIATE_TEST_SUITE_P(System, AWriteError, testing::ValuesIn(names()),
                         rowName<NameCase>);

} // namespace
