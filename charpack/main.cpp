// charpack: shows four characters in binary, then packed into one word.
#include <cerrno>

#include <err.h>
#include <unistd.h>

#include "console.h"
#include "dialogue.h"
#include "system.h"

int main()
{
  // A reader that has gone away makes writes fail instead of ending the run.
  ignoreBrokenPipes();

  // Off the stack, which may be small.
  static constinit Output out = outputTo(STDOUT_FILENO);
  Input in = inputFrom(STDIN_FILENO, &out);
  runDialogue(in, out);
  flushOutput(out);
  if (outputLost(out)) {
    errno = out.error;
    // The C library's own report: name, message, the error's text.
    err(1, "write error");
  }
  return 0;
}
