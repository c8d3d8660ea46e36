// Comparing colours read back from the screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace qp2dtest {

inline int channelOf(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// Red, green and blue within a few units each: renderers round blending differently.
inline ::testing::AssertionResult nearColor(uint32_t actual, uint32_t expected, int tolerance = 3) {
  for (int shift : {16, 8, 0}) {
    if (std::abs(channelOf(actual, shift) - channelOf(expected, shift)) > tolerance) {
      return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace qp2dtest
