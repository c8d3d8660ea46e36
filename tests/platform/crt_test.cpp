/*
 * Checks that crtSrand/crtRand give a fixed sequence for seed 1, stay within 0..CRT_RAND_MAX, and
 * repeat for the same seed. It also checks that stricmp and strnicmp fold only ASCII letters.
 */
#include "platform/crt.h"

#include <gtest/gtest.h>

TEST(CrtRand, MatchesTheOriginalRuntimeSequence) {
  // The original runtime, seeded with 1 (its start state), gives these first values.
  crtSrand(1);
  // Any change to the generator's arithmetic changes these first ten values.
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  for (int value : expected) EXPECT_EQ(crtRand(), value);
}

TEST(CrtRand, StaysInRangeAndRepeatsPerSeed) {
  crtSrand(12345);
  int first[100];
  for (int& v : first) {
    v = crtRand();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, CRT_RAND_MAX);
  }
  // Reseeding with the same value must replay all 100 values exactly.
  crtSrand(12345);
  for (int v : first) EXPECT_EQ(crtRand(), v);
}

TEST(CrtCompare, IgnoresAsciiCaseOnly) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"SpyRoom", "spyroom", 0}, {"abc", "ABD", -1}, {"b", "A", 1},
      {"abc", "ab", 1},          {"", "", 0},         {"\xC0", "\xE0", -1},  // non-ASCII bytes are not folded
      {"[", "{", -1},
  };
  for (const Case& c : cases) {
    int result = stricmp(c.a, c.b);
    // (result > 0) - (result < 0) reduces any magnitude to -1, 0 or 1, so only the sign is
    // compared.
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
  }
  // The first five characters match ignoring case, while the sixth (X vs Y) differs.
  EXPECT_EQ(strnicmp("HelloX", "helloY", 5), 0);
  EXPECT_NE(strnicmp("HelloX", "helloY", 6), 0);
}
