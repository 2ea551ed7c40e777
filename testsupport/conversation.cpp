#include "conversation.h"

#include <cerrno>
#include <chrono>
#include <csignal>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Reads what has come within the time left; false at the end of output or
// when the time is up.
bool hearMore(Conversation& talk, Clock::time_point deadline)
{
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - Clock::now())
                        .count();
  if (left <= 0)
    return false;
  pollfd ready{talk.fromProgram, POLLIN, 0};
  if (poll(&ready, 1, static_cast<int>(left)) <= 0)
    return false;
  char bytes[4096];
  const ssize_t n = read(talk.fromProgram, bytes, sizeof bytes);
  if (n <= 0)
    return false;
  talk.heard.append(bytes, static_cast<std::size_t>(n));
  return true;
}

Clock::time_point after(int ms)
{
  return Clock::now() + std::chrono::milliseconds(ms);
}

} // namespace

Conversation startConversation(const std::string& program)
{
  // Writing to a program that has ended must fail, not end the test.
  std::signal(SIGPIPE, SIG_IGN);
  int in[2];
  int out[2];
  Conversation talk{-1, -1, -1, {}};
  if (pipe(in) != 0 || pipe(out) != 0)
    return talk;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  for (const int fd : {in[0], in[1], out[0], out[1]})
    posix_spawn_file_actions_addclose(&actions, fd);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  char* envp[] = {nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp) != 0)
    pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  talk.pid = pid;
  talk.toProgram = in[1];
  talk.fromProgram = out[0];
  return talk;
}

bool awaitOutput(Conversation& talk, std::string_view text, int timeoutMs)
{
  const Clock::time_point deadline = after(timeoutMs);
  while (!std::string_view(talk.heard).ends_with(text)) {
    if (!hearMore(talk, deadline))
      return false;
  }
  return true;
}

bool staysQuiet(Conversation& talk, int quietMs)
{
  const std::size_t before = talk.heard.size();
  hearMore(talk, after(quietMs));
  return talk.heard.size() == before;
}

void say(Conversation& talk, std::string_view text)
{
  while (!text.empty()) {
    const ssize_t n = write(talk.toProgram, text.data(), text.size());
    if (n <= 0 && errno != EINTR)
      return;
    if (n > 0)
      text.remove_prefix(static_cast<std::size_t>(n));
  }
}

void endInput(Conversation& talk)
{
  if (talk.toProgram >= 0)
    close(talk.toProgram);
  talk.toProgram = -1;
}

int awaitExit(Conversation& talk, int timeoutMs)
{
  endInput(talk);
  const Clock::time_point deadline = after(timeoutMs);
  while (hearMore(talk, deadline)) {
  }
  close(talk.fromProgram);
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(talk.pid, &status, WNOHANG);
    if (done == talk.pid)
      break;
    if (done < 0 || Clock::now() > deadline) {
      kill(talk.pid, SIGKILL);
      waitpid(talk.pid, &status, 0);
      return -1;
    }
    usleep(1000);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
