// charpack: shows four characters in binary, then packed into one word.
#include <csignal>

#include <unistd.h>

#include "console.h"
#include "dialogue.h"

int main()
{
  // A reader that has gone away makes writes fail instead of ending the run.
  (void)std::signal(SIGPIPE, SIG_IGN);

  Output out = outputTo(STDOUT_FILENO);
  Input in = inputFrom(STDIN_FILENO, &out);
  runDialogue(in, out);
  flushOutput(out);
  return 0;
}
