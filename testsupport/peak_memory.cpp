// peak_memory FILE COMMAND [ARGUMENT...]: runs COMMAND, writes its peak
// resident memory in KiB to FILE, and exits as COMMAND did (128 and the
// signal's number when a signal ended it). The peak is the largest of
// COMMAND's own and those of the descendants it waited for, as wait4(2)
// gives it: in bytes on Darwin, in KiB on Linux and the BSDs.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX has the program declare it.
extern "C" char** environ;

namespace {

// The peak of usage in KiB, whole KiB rounded up.
long peakKiB(const rusage& usage)
{
#ifdef __APPLE__
  return (usage.ru_maxrss + 1023) / 1024;
#else
  return usage.ru_maxrss;
#endif
}

} // namespace

int main(int argc, char** argv)
{
  if (argc < 3) {
    std::fputs("usage: peak_memory FILE COMMAND [ARGUMENT...]\n", stderr);
    return 2;
  }
  pid_t pid = -1;
  const int failed =
      posix_spawnp(&pid, argv[2], nullptr, nullptr, argv + 2, environ);
  if (failed != 0) {
    std::fprintf(stderr, "peak_memory: %s: %s\n", argv[2],
                 std::strerror(failed));
    return 127;
  }
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) {
      std::perror("peak_memory: wait4");
      return 125;
    }
  }
  std::FILE* report = std::fopen(argv[1], "w");
  if (report == nullptr || std::fprintf(report, "%ld\n", peakKiB(usage)) < 0 ||
      std::fclose(report) != 0) {
    std::perror(argv[1]);
    return 125;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
