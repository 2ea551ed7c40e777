// healthprofile: asks for a health profile and reports the figures and
// advice that follow from it.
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

  // The room of both off the stack, which may be small.
  static constinit Output out = outputTo(STDOUT_FILENO);
  static unsigned char storage[128 * 1024];
  Input in = inputFrom(STDIN_FILENO, storage, sizeof storage, &out);

  const Answers answers = askQuestions(in, out);
  returnUnread(in);
  writeReport(out, answers);
  flushOutput(out);
  if (outputLost(out)) {
    errno = out.error;
    // The C library's own report: name, message, the error's text.
    err(1, "write error");
  }
  return 0;
}
