// A wait for a descriptor that a signal interrupts before the descriptor
// becomes ready, as a program's own system calls (system.cpp, not the
// scripted stand-in) meet it: for their tests, which need POSIX signals
// and threads.
#ifndef TESTSUPPORT_INTERRUPTED_WAIT_H
#define TESTSUPPORT_INTERRUPTED_WAIT_H

#include <chrono>
#include <csignal>
#include <thread>

#include <poll.h>
#include <pthread.h>
#include <unistd.h>

// Calls wait(readEnd) on the read end of a new pipe, while another thread
// interrupts it with a signal whose handler does not restart calls, and
// only then writes a byte into the pipe. Gives whether wait gave true with
// the byte there to be read; false when no pipe could be made.
template <typename Wait> bool waitInterruptedThenReady(Wait wait)
{
  int ends[2];
  if (pipe(ends) != 0)
    return false;
  struct sigaction handler = {};
  handler.sa_handler = [](int) {};
  struct sigaction before = {};
  sigaction(SIGUSR1, &handler, &before);
  const pthread_t waiter = pthread_self();
  std::thread other([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pthread_kill(waiter, SIGUSR1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Whether the byte came is what the poll below tells.
    if (write(ends[1], "x", 1) != 1)
      return;
  });
  const bool ready = wait(ends[0]);
  pollfd readable{ends[0], POLLIN, 0};
  const bool there = poll(&readable, 1, 0) == 1;
  other.join();
  sigaction(SIGUSR1, &before, nullptr);
  close(ends[0]);
  close(ends[1]);
  return ready && there;
}

#endif
