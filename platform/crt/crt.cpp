// The original C runtime's random generator and ASCII case-insensitive comparisons.
#include "platform/crt.h"

#include <atomic>

namespace {
std::atomic<unsigned int> g_randState{1};

int foldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }
}  // namespace

int crtRand() {
  unsigned int state = g_randState.load(std::memory_order_relaxed) * 214013u + 2531011u;
  g_randState.store(state, std::memory_order_relaxed);
  return static_cast<int>((state >> 16) & 0x7FFF);
}

void crtSrand(unsigned int seed) { g_randState.store(seed, std::memory_order_relaxed); }

int stricmp(const char* a, const char* b) {
  for (;; ++a, ++b) {
    int ca = foldAscii(static_cast<unsigned char>(*a));
    int cb = foldAscii(static_cast<unsigned char>(*b));
    if (ca != cb || ca == 0) return ca - cb;
  }
}

int strnicmp(const char* a, const char* b, size_t count) {
  for (; count > 0; --count, ++a, ++b) {
    int ca = foldAscii(static_cast<unsigned char>(*a));
    int cb = foldAscii(static_cast<unsigned char>(*b));
    if (ca != cb || ca == 0) return ca - cb;
  }
  return 0;
}
