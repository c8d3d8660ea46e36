// C-runtime behaviour the engine relies on that differs on Linux: the original runtime's random
// numbers and ASCII case-insensitive comparison independent of the C locale.
#pragma once

#include <cstddef>

#define CRT_RAND_MAX 0x7FFF

// state = state * 214013 + 2531011; result = (state >> 16) & 0x7FFF. Seeded with 1 at start.
int crtRand();
void crtSrand(unsigned int seed);

// Compare ASCII letters without regard to case; other bytes compare as unsigned values.
int stricmp(const char* a, const char* b);
int strnicmp(const char* a, const char* b, size_t count);
