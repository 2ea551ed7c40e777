// Stands in for a program's system calls in its unit tests: each call goes
// through to the kernel unless the test has scripted otherwise, so that a
// test can have a descriptor misbehave on demand. Each program's tests/
// folder defines the calls of its own system.h on top of the scripted
// calls below. Tests that script them derive from ScriptedSystemTest,
// which starts each one with a clean script.
#ifndef TESTSUPPORT_SCRIPTED_SYSTEM_H
#define TESTSUPPORT_SCRIPTED_SYSTEM_H

#include <cerrno>
#include <cstddef>
#include <deque>
#include <ostream>
#include <string>

#ifndef _WIN32
#include <poll.h>
#endif

#include <gtest/gtest.h>

struct SystemScript {
  std::size_t readLimit;  // a read takes in at most this many bytes; 0: all
  std::size_t writeLimit; // a write passes on at most this many bytes; 0: all
  int nextReadError;      // the next read fails with this error; 0: none
  int nextWriteError;     // the next write likewise
  int writesBeforeError;  // writes that go through before nextWriteError
  bool writeMovesNothing; // the next write moves no byte and reports no error
  int writes;             // calls of writeSome
  int waits;              // calls of pollOnce
  short pollAnswer;       // what poll reports at once, or its error negated;
                          // 0: wait for the kernel's answer
  int pauses;             // calls of pauseBriefly
  // What the next reads give, one each, before any error scripted: a read
  // takes at most its count and leaves the rest for the next read, and an
  // empty one gives 0, the end of input.
  std::deque<std::string> reads;
  int terminal = -1; // the descriptor that plays a terminal; -1: none
  int console = -1;  // the descriptor that plays a Windows console
};

extern SystemScript systemScript;

// read(2), write(2) and poll(2) as the script has them: the bytes moved or
// what poll reports for fd, or the error number negated; and nanosleep(2)
// for 10 ms, counted.
long scriptedRead(int fd, void* bytes, std::size_t count);
long scriptedWrite(int fd, const void* bytes, std::size_t count);
int scriptedPoll(int fd, short events);
void scriptedPause();

// A read or write that moved nothing and is made again: one interrupted,
// made again at once; one that would block, made again after a wait for
// the descriptor, or where poll cannot wait on it (POLLNVAL) after a pause
// instead; a hang-up counts as ready, as the next call fails at once. Where
// poll itself fails, the call is not made again: it fails, as a read that
// meets the end of input or a write that cannot go on.
struct RetriedCall {
  const char* name;
  int error;
  int waits;        // how often the stream polls the descriptor
  short pollAnswer; // what poll reports, or its error negated; 0: the kernel's
  int pauses;       // how often it pauses where poll cannot wait
  bool madeAgain;   // false where poll fails
};

inline void PrintTo(const RetriedCall& call, std::ostream* os)
{
  *os << call.name << " (error " << call.error << ", " << call.waits
      << " waits, poll answers " << call.pollAnswer << ", " << call.pauses
      << " pauses, " << (call.madeAgain ? "made again" : "not made again")
      << ")";
}

// The calls that moved nothing; only the tests that need POSIX make them.
#ifndef _WIN32
inline auto retriedCalls()
{
  return testing::Values(
      RetriedCall{"Interrupted", EINTR, 0, 0, 0, true},
      RetriedCall{"WouldBlock", EAGAIN, 1, 0, 0, true},
      RetriedCall{"WouldBlockWherePollCannotWait", EAGAIN, 1, POLLNVAL, 1,
                  true},
      RetriedCall{"WouldBlockAfterAHangUp", EAGAIN, 1, POLLHUP, 0, true},
      // As poll fails with more descriptors than the process may open.
      RetriedCall{"WouldBlockWherePollFails", EAGAIN, 1, -EINVAL, 0, false});
}
#endif

class ScriptedSystemTest : public testing::Test {
protected:
  void SetUp() override { systemScript = SystemScript{}; }
  void TearDown() override { systemScript = SystemScript{}; }
};

#endif
