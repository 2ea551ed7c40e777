// charpack: shows four characters in binary, then packed into one word.
#include <unistd.h>

#include "dialogue.h"
#include "stream.h"
#include "system.h"

int main(int /*argc*/, char* argv[])
{
  prepareStandardStreams();

  // Off the stack, which may be small.
  static constinit Output out = outputTo(STDOUT_FILENO);
  Input in = inputFrom(STDIN_FILENO, &out);
  runDialogue(in, out);
  flushOutput(out);
  if (outputLost(out)) {
    reportWriteError(argv[0], out.error);
    return 1;
  }
  return 0;
}
