// Stands in for a program's system calls in its unit tests: each call goes
// through to the kernel unless the test has scripted otherwise, so that a
// test can have a descriptor misbehave on demand. Tests that script it
// derive from ScriptedSystemTest, which starts each one with a clean script.
#ifndef TESTSUPPORT_SCRIPTED_SYSTEM_H
#define TESTSUPPORT_SCRIPTED_SYSTEM_H

#include <cerrno>
#include <cstddef>

#include <gtest/gtest.h>

struct SystemScript {
  std::size_t writeLimit; // a write passes on at most this many bytes; 0: all
  int nextReadError;      // the next read fails with this error; 0: none
  int nextWriteError;     // the next write likewise
  int writes;             // calls of writeSome
  int waits;              // calls of awaitReady
};

extern SystemScript systemScript;

// A read or write that moved nothing and is to be made again: one
// interrupted at once, one that would block after a wait for the
// descriptor.
struct Hitch {
  const char* name;
  int error;
  int waits; // how often the console waits for the descriptor
};

inline auto hitches()
{
  return testing::Values(Hitch{"Interrupted", EINTR, 0},
                         Hitch{"WouldBlock", EAGAIN, 1});
}

class ScriptedSystemTest : public testing::Test {
protected:
  void SetUp() override { systemScript = SystemScript{}; }
  void TearDown() override { systemScript = SystemScript{}; }
};

#endif
