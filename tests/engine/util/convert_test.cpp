/*
 * Checks the string converters, which read numbers the way C's base-detecting parsers do and
 * return zero for text that does not start with a number. The rectangle and colour readers fill
 * fields in order, zero the rest, and return how many they read.
 */
#include "engine/util/a_convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The base follows the prefix: 0x means hex and a leading 0 means octal, so 08 reads only the 0.
// Parsing skips leading blanks, stops at the first bad character, and allows no blank after the
// sign.
TEST(Convert, IntegersAndFlags) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"0x10", 16}, {"0X1f", 31}, {"010", 8},  {" -5", -5}, {"\t+7", 7},  {"12abc", 12}, {"-0x10", -16},
      {"abc", 0},   {"", 0},      {"08", 0},   {"- 5", 0},  {"2147483647", 2147483647},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(strToInt(c.text), c.value) << c.text;
    // strToBool is strToInt read as nonzero, and this is checked on every case.
    EXPECT_EQ(strToBool(c.text), c.value != 0) << c.text;
  }
  // Booleans are numbers: words read as false.
  EXPECT_FALSE(strToBool("true"));
  EXPECT_FALSE(strToBool("yes"));
  EXPECT_TRUE(strToBool("2"));
}

// Text is read as hex with or without 0x, and the full 32-bit range fits in the unsigned result.
TEST(Convert, Hexadecimal) {
  struct Case {
    const char* text;
    uint32_t value;
  } cases[] = {
      {"ff", 0xFF}, {"0xFF00FF00", 0xFF00FF00u}, {" 80000000", 0x80000000u}, {"10", 0x10}, {"g", 0}, {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(strToHex(c.text), c.value) << c.text;
}

// Hex floats are accepted. Underflow gives 0, and overflow gives an infinity of the matching sign.
TEST(Convert, Floats) {
  struct Case {
    const char* text;
    float value;
  } cases[] = {
      {"1.5", 1.5f}, {" -2.25e1", -22.5f}, {"+.5", 0.5f}, {"3", 3.0f},   {"0x1p3", 8.0f},
      {"7px", 7.0f}, {"x", 0.0f},          {"", 0.0f},    {"-", 0.0f},   {"1e-60", 0.0f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(strToFloat(c.text), c.value) << c.text;
  EXPECT_EQ(strToFloat("1e60"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(strToFloat("-1e60"), -std::numeric_limits<float>::infinity());
}

// A comma is no separator, so 5,6 reads one field.
TEST(Convert, RectanglesCountTheirFields) {
  struct Case {
    const char* text;
    int count;
    aShortRect rect;
  } cases[] = {
      {"1 2 3 4", 4, {1, 2, 3, 4}},
      {"1 2 3", 3, {1, 2, 3, 0}},
      {"10 20", 2, {10, 20, 0, 0}},
      {"0x10 010 -1\t+2", 4, {16, 8, -1, 2}},
      {"5,6", 1, {5, 0, 0, 0}},
      {"", 0, {0, 0, 0, 0}},
      {"a b", 0, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    // Prefilled with 9s to show that fields not read are zeroed rather than left as they were.
    aShortRect rect{9, 9, 9, 9};
    EXPECT_EQ(strToRect(rect, c.text), c.count) << c.text;
    EXPECT_EQ(rect.x, c.rect.x) << c.text;
    EXPECT_EQ(rect.y, c.rect.y) << c.text;
    EXPECT_EQ(rect.width, c.rect.width) << c.text;
    EXPECT_EQ(rect.height, c.rect.height) << c.text;
  }
}

TEST(Convert, ColoursCountTheirFields) {
  aColorQuad color;
  // Set beforehand so that the zeroing of the unread fourth value shows.
  color.value[3] = 7;
  EXPECT_EQ(strToColor(color, "ffffffff 0xff000000 10"), 3);
  EXPECT_EQ(color.value[0], 0xFFFFFFFFu);
  EXPECT_EQ(color.value[1], 0xFF000000u);
  EXPECT_EQ(color.value[2], 0x10u);
  EXPECT_EQ(color.value[3], 0u);
  // A failed read still zeroes the fields, as the value 0 shows.
  EXPECT_EQ(strToColor(color, "zz"), 0);
  EXPECT_EQ(color.value[0], 0u);
  EXPECT_EQ(strToColor(color, ""), 0);
}

// Reading stops at the first word that is not a number, so x 5 gives 0,0 and a missing y reads as
// 0.
TEST(Convert, Points) {
  struct Case {
    const char* text;
    float x, y;
  } cases[] = {
      {"1.5 -2", 1.5f, -2.0f}, {"  3\t4e1", 3.0f, 40.0f}, {"3", 3.0f, 0.0f}, {"3 x", 3.0f, 0.0f}, {"", 0.0f, 0.0f},
      {"x 5", 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    aFloatPair point = strToPoint(c.text);
    EXPECT_FLOAT_EQ(point.x, c.x) << c.text;
    EXPECT_FLOAT_EQ(point.y, c.y) << c.text;
  }
}

}  // namespace
