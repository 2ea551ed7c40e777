// Descriptors in the states the tests hand a program or its console: a
// pipe or a file already holding input, a socket that gives a byte a
// read, a pipe all but full; and reading what a descriptor holds.
#ifndef TESTSUPPORT_DESCRIPTORS_H
#define TESTSUPPORT_DESCRIPTORS_H

#include <string>
#include <string_view>

// The read end of a pipe holding bytes, its write end closed.
int pipeHolding(std::string_view bytes);

// A file holding bytes, its offset at the start.
int fileHolding(std::string_view bytes);

// A packet socket pair: ends[1] holds bytes as messages of one byte each,
// so that each read of it gives one byte; ends[0] writes no more.
void bytesOneAPacket(std::string_view bytes, int (&ends)[2]);

// Fills a non-blocking pipe, then takes a few bytes back out; gives what
// stays in the pipe. Linux gives writers room a page at a time, so a write
// into it still has to wait until the reader takes more.
std::string fillAllButFull(int writeEnd, int readEnd);

// All that fd gives from where it stands until its end.
std::string drained(int fd);

#endif
