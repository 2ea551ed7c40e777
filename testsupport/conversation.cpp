#include "conversation.h"

#include "descriptors.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point after(int ms)
{
  return Clock::now() + std::chrono::milliseconds(ms);
}

int msLeft(Clock::time_point deadline)
{
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - Clock::now())
                        .count();
  return static_cast<int>(std::max<long long>(left, 0));
}

// Reads what comes within waitMs; false when nothing came, at the end of
// output, or when there is nothing to read from.
bool hearMore(Conversation& talk, int waitMs)
{
  if (talk.fromProgram < 0)
    return false;
  pollfd ready{talk.fromProgram, POLLIN, 0};
  if (poll(&ready, 1, waitMs) <= 0)
    return false;
  char bytes[4096];
  const ssize_t n = read(talk.fromProgram, bytes, sizeof bytes);
  if (n <= 0)
    return false;
  talk.heard.append(bytes, static_cast<std::size_t>(n));
  return true;
}

// The program on input and output, and on error unless it is -1, with no
// other descriptor of the test's: beyond standard error, each one open now
// and not closed on exec is closed for it. Where the system sets no limit
// on descriptors, only the first 1024 are looked at. Its argument vector
// is invokedAs alone, or empty where that is null.
pid_t spawn(const std::string& program, int input, int output, int error,
            const char* invokedAs)
{
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  if (error >= 0)
    posix_spawn_file_actions_adddup2(&actions, error, STDERR_FILENO);
  const long limit = sysconf(_SC_OPEN_MAX);
  for (int fd = STDERR_FILENO + 1; fd < (limit < 0 ? 1024 : limit); ++fd) {
    const int flags = fcntl(fd, F_GETFD);
    if (flags >= 0 && (flags & FD_CLOEXEC) == 0)
      posix_spawn_file_actions_addclose(&actions, fd);
  }
  char* argv[] = {const_cast<char*>(invokedAs), nullptr};
  char* envp[] = {nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp) != 0)
    pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The state of a process as /proc shows it (R running, S asleep, Z ended
// and not yet waited for...); 0 when it cannot be read.
char processState(pid_t pid)
{
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return 0;
  char stat[512];
  const ssize_t n = read(fd, stat, sizeof stat - 1);
  close(fd);
  if (n <= 0)
    return 0;
  stat[n] = '\0';
  // "PID (NAME) STATE ...", where NAME may hold blanks and parentheses.
  const char* nameEnd = std::strrchr(stat, ')');
  return nameEnd != nullptr && nameEnd[1] == ' ' ? nameEnd[2] : 0;
}

// Whether the process is seen asleep at every look, a millisecond apart,
// over several looks in a row, within timeoutMs. Under user emulation the
// process is the emulator, whose main thread sleeps while the program's
// call waits.
bool seenAsleep(pid_t pid, int timeoutMs)
{
  constexpr int kLooks = 5;
  const Clock::time_point deadline = after(timeoutMs);
  for (int asleep = 0; asleep < kLooks;) {
    const char state = processState(pid);
    if (state == 0 || state == 'Z' || msLeft(deadline) == 0)
      return false;
    asleep = state == 'S' ? asleep + 1 : 0;
    usleep(1000);
  }
  return true;
}

// A conversation with no program, holding no descriptor but fromProgram.
Conversation unstarted(int fromProgram = -1)
{
  return Conversation{.pid = -1,
                      .toProgram = -1,
                      .fromProgram = fromProgram,
                      .terminal = -1,
                      .heard = {}};
}

void closeIfOpen(int& fd)
{
  if (fd >= 0)
    close(fd);
  fd = -1;
}

} // namespace

Conversation startConversation(const std::string& program)
{
  // Writing to a program that has ended must fail, not end the test.
  std::signal(SIGPIPE, SIG_IGN);
  Conversation talk = unstarted();
  int in[2];
  int out[2];
  if (closeOnExecPipe(in) != 0 || closeOnExecPipe(out) != 0)
    return talk;
  talk.pid = spawn(program, in[0], out[1], -1, program.c_str());
  close(in[0]);
  close(out[1]);
  talk.toProgram = in[1];
  talk.fromProgram = out[0];
  return talk;
}

Conversation startOnTerminal(const std::string& program, int output)
{
  std::signal(SIGPIPE, SIG_IGN);
  Conversation talk = unstarted();
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || !closeOnExec(master) || grantpt(master) != 0 ||
      unlockpt(master) != 0)
    return talk;
  const char* name = ptsname(master);
  // Two openings: the program's, and one of the test's own, whose flags
  // the program does not share.
  const int theirs = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  talk.terminal = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  termios mode{};
  tcgetattr(theirs, &mode);
  mode.c_lflag |= ICANON | ECHO;
  tcsetattr(theirs, TCSANOW, &mode);
  talk.pid =
      spawn(program, theirs, output < 0 ? theirs : output, -1, program.c_str());
  close(theirs);
  talk.toProgram = master;
  talk.fromProgram = master;
  return talk;
}

Conversation startWith(const std::string& program, int input, int output,
                       int fromProgram)
{
  std::signal(SIGPIPE, SIG_IGN);
  Conversation talk = unstarted(fromProgram);
  talk.pid = spawn(program, input, output, -1, program.c_str());
  return talk;
}

Conversation startNamed(const std::string& program, const char* invokedAs,
                        int input, int output, int error)
{
  std::signal(SIGPIPE, SIG_IGN);
  Conversation talk = unstarted();
  talk.pid = spawn(program, input, output, error, invokedAs);
  return talk;
}

Conversation startWithNonBlockingInput(const std::string& program)
{
  Conversation talk = unstarted();
  int input[2];
  int output[2];
  if (closeOnExecPipe(input, O_NONBLOCK) != 0 || closeOnExecPipe(output) != 0)
    return talk;
  talk = startWith(program, input[0], output[1], output[0]);
  close(input[0]);
  close(output[1]);
  talk.toProgram = input[1];
  return talk;
}

bool awaitOutput(Conversation& talk, std::string_view text, int timeoutMs)
{
  const Clock::time_point deadline = after(timeoutMs);
  while (!std::string_view(talk.heard).ends_with(text)) {
    if (!hearMore(talk, msLeft(deadline)))
      return false;
  }
  return true;
}

bool staysQuiet(Conversation& talk, int quietMs)
{
  const std::size_t before = talk.heard.size();
  hearMore(talk, quietMs);
  return talk.heard.size() == before;
}

void say(Conversation& talk, std::string_view text)
{
  while (!text.empty()) {
    pollfd ready[2] = {{talk.toProgram, POLLOUT, 0},
                       {talk.fromProgram, POLLIN, 0}};
    if (poll(ready, talk.fromProgram < 0 ? 1 : 2, 10000) <= 0)
      return;
    if ((ready[1].revents & POLLIN) != 0)
      hearMore(talk, 0);
    if ((ready[0].revents & (POLLERR | POLLHUP)) != 0)
      return;
    if ((ready[0].revents & POLLOUT) == 0)
      continue;
    // A terminal takes a line a little at a time, echoing as it goes.
    const std::size_t chunk = talk.terminal < 0 ? text.size() : 256;
    const ssize_t n =
        write(talk.toProgram, text.data(), std::min(chunk, text.size()));
    if (n < 0 && errno != EINTR && errno != EAGAIN)
      return;
    if (n > 0)
      text.remove_prefix(static_cast<std::size_t>(n));
  }
}

void endInput(Conversation& talk)
{
  if (talk.terminal < 0)
    closeIfOpen(talk.toProgram);
}

int awaitExit(Conversation& talk, int timeoutMs)
{
  endInput(talk);
  const Clock::time_point deadline = after(timeoutMs);
  int status = 0;
  for (;;) {
    hearMore(talk, 5);
    const pid_t done = waitpid(talk.pid, &status, WNOHANG);
    if (done == talk.pid)
      break;
    if (done < 0 || msLeft(deadline) == 0) {
      kill(talk.pid, SIGKILL);
      waitpid(talk.pid, &status, 0);
      return -1;
    }
  }
  // What it wrote last; a pipe ends here, a terminal merely goes quiet.
  while (hearMore(talk, talk.terminal < 0 ? msLeft(deadline) : 20)) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string leftOnTerminal(Conversation& talk, int quietMs)
{
  std::string left;
  pollfd ready{talk.terminal, POLLIN, 0};
  while (poll(&ready, 1, quietMs) > 0) {
    char bytes[4096];
    const ssize_t n = read(talk.terminal, bytes, sizeof bytes);
    if (n <= 0)
      break;
    left.append(bytes, static_cast<std::size_t>(n));
  }
  return left;
}

std::string screen(const Conversation& talk)
{
  std::string shown;
  for (std::size_t i = 0; i < talk.heard.size(); ++i) {
    if (talk.heard.compare(i, 2, "\r\n") != 0)
      shown += talk.heard[i];
  }
  return shown;
}

int exitWithoutAReader(const std::string& program, int timeoutMs)
{
  int output[2];
  if (closeOnExecPipe(output) != 0)
    return -1;
  close(output[0]);
  Conversation talk = startOnTerminal(program, output[1]);
  close(output[1]);
  const int status = talk.pid > 0 ? awaitExit(talk, timeoutMs) : -1;
  hangUp(talk);
  return status;
}

ThroughAFullPipe runThroughAFullPipe(const std::string& program, int input,
                                     int timeoutMs)
{
  ThroughAFullPipe run{
      .before = {}, .heard = {}, .status = -1, .seenWaiting = false};
  int output[2];
  if (closeOnExecPipe(output, O_NONBLOCK) != 0)
    return run;
  run.before = fillAllButFull(output[1], output[0]);
  const bool watched = whyNoProcessStates().empty();
  Conversation talk = startWith(program, input, output[1], output[0]);
  close(output[1]);
  // Nothing is drained until the program has met the full pipe and gone
  // to sleep on it; where that cannot be seen, after a pause.
  if (talk.pid > 0 && watched)
    run.seenWaiting = seenAsleep(talk.pid, timeoutMs);
  else
    usleep(20000);
  run.status = talk.pid > 0 ? awaitExit(talk, timeoutMs) : -1;
  run.heard = talk.heard;
  hangUp(talk);
  return run;
}

std::string whyNoTerminal()
{
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  const char* failed = master < 0 ? "posix_openpt" : nullptr;
  if (failed == nullptr && grantpt(master) != 0)
    failed = "grantpt";
  if (failed == nullptr && unlockpt(master) != 0)
    failed = "unlockpt";
  const char* name = failed == nullptr ? ptsname(master) : nullptr;
  if (failed == nullptr && name == nullptr)
    failed = "ptsname";
  const int terminal =
      name != nullptr ? open(name, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
  if (failed == nullptr && terminal < 0)
    failed = name;
  const int error = errno;
  const std::string why =
      failed == nullptr ? ""
                        : std::string("no pseudo-terminal can be opened: ") +
                              failed + ": " + std::strerror(error);
  if (terminal >= 0)
    close(terminal);
  if (master >= 0)
    close(master);
  return why;
}

std::size_t terminalLineSize()
{
#if defined(__linux__)
  return 4096;
#elif defined(__APPLE__)
  return MAX_CANON;
#else
  return 0;
#endif
}

std::string whyNoProcessStates()
{
  if (processState(getpid()) != 0)
    return {};
  return "the state of a process cannot be read from /proc/PID/stat";
}

void hangUp(Conversation& talk)
{
  if (talk.toProgram == talk.fromProgram)
    talk.fromProgram = -1;
  closeIfOpen(talk.toProgram);
  closeIfOpen(talk.fromProgram);
  closeIfOpen(talk.terminal);
}
