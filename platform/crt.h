// C-runtime behaviour the engine relies on that differs on Linux: the original runtime's random
// numbers, ASCII case-insensitive comparison independent of the C locale, and the low-level writes
// the crash path uses.
#pragma once

#include <cstddef>
#include <cstdio>

#define CRT_RAND_MAX 0x7FFF

// state = state * 214013 + 2531011; result = (state >> 16) & 0x7FFF. Seeded with 1 at start.
int crtRand();
void crtSrand(unsigned int seed);

// Compare ASCII letters without regard to case; other bytes compare as unsigned values.
int stricmp(const char* a, const char* b);
int strnicmp(const char* a, const char* b, size_t count);

// The descriptor under a stream, -1 for none.
int _fileno(FILE* stream);
// Writes count bytes to the descriptor, past interruptions, without buffering, locks or memory of
// its own (safe in a signal handler). The bytes written, -1 on failure.
int _write(int fd, const void* data, unsigned int count);
