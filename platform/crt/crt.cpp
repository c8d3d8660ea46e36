// The original C runtime's random generator, ASCII case-insensitive comparisons and low-level writes.
#include "platform/crt.h"

#include <atomic>
#include <cerrno>
#include <unistd.h>  // Required for: write

namespace {
// Starts at 1, the seed stated in the header.
std::atomic<unsigned int> g_randState{1};

// Only A–Z are folded, so bytes of 128 and up compare as they are, whatever the C locale.
int foldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }
}  // namespace

int crtRand() {
  // Unsigned arithmetic wraps modulo 2^32. From the seed 1: 1*214013+2531011 = 2745024, and
  // 2745024>>16 = 41, so the first result is 41.
  unsigned int state = g_randState.load(std::memory_order_relaxed) * 214013u + 2531011u;
  g_randState.store(state, std::memory_order_relaxed);
  return static_cast<int>((state >> 16) & 0x7FFF);
}

void crtSrand(unsigned int seed) { g_randState.store(seed, std::memory_order_relaxed); }

int stricmp(const char* a, const char* b) {
  for (;; ++a, ++b) {
    int ca = foldAscii(static_cast<unsigned char>(*a));
    int cb = foldAscii(static_cast<unsigned char>(*b));
    // The loop stops at the first difference, or where both strings end, because ca==0 here
    // implies cb==0. For example, "a" against "B" gives 97-98 = -1.
    if (ca != cb || ca == 0) return ca - cb;
  }
}

int strnicmp(const char* a, const char* b, size_t count) {
  for (; count > 0; --count, ++a, ++b) {
    int ca = foldAscii(static_cast<unsigned char>(*a));
    int cb = foldAscii(static_cast<unsigned char>(*b));
    // A count of 0 returns 0 without reading either string.
    if (ca != cb || ca == 0) return ca - cb;
  }
  return 0;
}

int _fileno(FILE* stream) { return stream ? fileno(stream) : -1; }

int _write(int fd, const void* data, unsigned int count) {
  const char* bytes = static_cast<const char*>(data);
  unsigned int done = 0;
  while (done < count) {
    ssize_t put = write(fd, bytes + done, count - done);
    // An interrupted call is simply retried.
    if (put < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as a failure, so the loop cannot spin. Bytes already written are
    // reported in place of -1.
    if (put <= 0) return done > 0 ? static_cast<int>(done) : -1;
    done += static_cast<unsigned int>(put);
  }
  return static_cast<int>(done);
}
