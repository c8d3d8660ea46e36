// Text to value conversions for properties of scripts and data files. Each skips leading white
// space and reads numbers by the C locale's rules whatever the process locale is; a text that does
// not start with the number asked for leaves the default (0, 0.0, false or zeroed fields).
#pragma once

#include <cstdint>
#include <string>

// Four 16-bit fields in the order they are read: x, y, width, height.
struct aShortRect {
  int16_t x = 0;
  int16_t y = 0;
  int16_t width = 0;
  int16_t height = 0;
};

// Four values read as hexadecimal, in the order of the text (four colours at once).
struct aColorQuad {
  uint32_t value[4] = {};
};

struct aFloatPair {
  float x = 0.0f;
  float y = 0.0f;
};

// Like scanf's "%i": 0x starts hexadecimal, a leading 0 octal, otherwise decimal; optional sign.
int32_t strToInt(const std::string& text);
// "%i" non-zero; words such as "true" are false.
bool strToBool(const std::string& text);
// Like scanf's "%x" (an 0x prefix is allowed).
uint32_t strToHex(const std::string& text);
float strToFloat(const std::string& text);
// "%hi %hi %hi %hi" into zeroed fields; returns how many were read (0 to 4).
int strToRect(aShortRect& rect, const std::string& text);
// "%x %x %x %x" into zeroed fields; returns how many were read (0 to 4).
int strToColor(aColorQuad& color, const std::string& text);
// Two floats separated by white space; a number the text does not hold stays 0.
aFloatPair strToPoint(const std::string& text);
