// healthprofile: asks for a health profile and reports the figures and
// advice that follow from it.
#include <unistd.h>

#include "dialogue.h"
#include "stream.h"
#include "system.h"

int main(int /*argc*/, char* argv[])
{
  prepareStandardStreams();

  // Both buffers off the stack, which may be small.
  static constinit Output out = outputTo(STDOUT_FILENO);
  static unsigned char buffer[128 * 1024];
  Input in = inputFrom(STDIN_FILENO, buffer, sizeof buffer, &out);

  const Answers answers = askQuestions(in, out);
  finishInput(in);
  writeReport(out, answers);
  flushOutput(out);
  if (outputLost(out)) {
    reportWriteError(argv[0], out.error);
    return 1;
  }
  return 0;
}
