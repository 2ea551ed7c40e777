// The system calls made directly, as the x86-64 Linux kernel takes them:
// the number in rax, the arguments in rdi, rsi, rdx and r10, the result in
// rax, a failure as the error number negated; rcx and r11 are lost.
#include "system.h"

#include <cerrno>
#include <csignal>

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>

namespace {

long direct(long number, long a, long b, long c, long d = 0)
{
  long result = number;
  register long fourth __asm__("r10") = d;
  __asm__ volatile("syscall"
                   : "+a"(result)
                   : "D"(a), "S"(b), "d"(c), "r"(fourth)
                   : "rcx", "r11", "memory");
  return result;
}

long address(const void* p) { return reinterpret_cast<long>(p); }

} // namespace

void ignoreBrokenPipes()
{
  // The kernel's own sigaction: handler, flags, restorer, mask. A signal
  // ignored is never delivered, so it needs no restorer.
  struct {
    long handler;
    unsigned long flags;
    long restorer;
    unsigned long mask;
  } ignored{address(reinterpret_cast<const void*>(SIG_IGN)), 0, 0, 0};
  (void)direct(SYS_rt_sigaction, SIGPIPE, address(&ignored), 0,
               sizeof ignored.mask);
}

long readSome(int fd, void* bytes, std::size_t count)
{
  return direct(SYS_read, fd, address(bytes), static_cast<long>(count));
}

long writeSome(int fd, const void* bytes, std::size_t count)
{
  return direct(SYS_write, fd, address(bytes), static_cast<long>(count));
}

bool awaitReady(int fd, short events)
{
  pollfd watched{fd, events, 0};
  long n = 0;
  do
    n = direct(SYS_poll, address(&watched), 1, -1);
  while (n == -EINTR);
  return n > 0;
}

bool isTerminal(int fd)
{
  // Only a terminal has a window size, even when it is 0 by 0.
  winsize size{};
  return direct(SYS_ioctl, fd, TIOCGWINSZ, address(&size)) == 0;
}
