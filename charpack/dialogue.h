// charpack's dialogue.
#ifndef CHARPACK_DIALOGUE_H
#define CHARPACK_DIALOGUE_H

#include "stream.h"

// Asks for four characters, shows each in binary, then the word they pack
// into. A character that input ended before is 0.
void runDialogue(Input& in, Output& out);

#endif
