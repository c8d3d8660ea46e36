#include "engine/util/a_convert.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// One float as scanf's "%f" reads it, from *text on; moves *text past it. std::from_chars keeps the
// decimal point a '.' whatever locale the process runs in, but takes neither white space nor a '+'
// nor a hexadecimal prefix, so those are handled here. Out of range gives infinity or zero.
bool scanFloat(const char*& text, float& value) {
  const char* p = text;
  while (isBlank(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  std::chars_format format = std::chars_format::general;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && (isHexDigit(p[2]) || (p[2] == '.' && isHexDigit(p[3])))) {
    format = std::chars_format::hex;
    p += 2;
  }
  const char* end = p;
  while (*end) ++end;
  float result = 0.0f;
  std::from_chars_result scanned = std::from_chars(p, end, result, format);
  if (scanned.ptr == p) return false;
  if (scanned.ec == std::errc::result_out_of_range) {
    // The exponent's sign tells an overflow from an underflow.
    bool tiny = false;
    for (const char* q = p; q < scanned.ptr; ++q) {
      if ((*q == 'e' || *q == 'E' || *q == 'p' || *q == 'P') && q[1] == '-') tiny = true;
    }
    result = tiny ? 0.0f : std::numeric_limits<float>::infinity();
  }
  value = negative ? -result : result;
  text = scanned.ptr;
  return true;
}

}  // namespace

int32_t strToInt(const std::string& text) {
  int value = 0;
  std::sscanf(text.c_str(), "%i", &value);
  return value;
}

bool strToBool(const std::string& text) { return strToInt(text) != 0; }

uint32_t strToHex(const std::string& text) {
  unsigned value = 0;
  std::sscanf(text.c_str(), "%x", &value);
  return value;
}

float strToFloat(const std::string& text) {
  const char* p = text.c_str();
  float value = 0.0f;
  scanFloat(p, value);
  return value;
}

int strToRect(aShortRect& rect, const std::string& text) {
  rect = aShortRect();
  int read = std::sscanf(text.c_str(), "%hi %hi %hi %hi", &rect.x, &rect.y, &rect.width, &rect.height);
  return read < 0 ? 0 : read;
}

int strToColor(aColorQuad& color, const std::string& text) {
  color = aColorQuad();
  unsigned* v = color.value;
  int read = std::sscanf(text.c_str(), "%x %x %x %x", &v[0], &v[1], &v[2], &v[3]);
  return read < 0 ? 0 : read;
}

aFloatPair strToPoint(const std::string& text) {
  aFloatPair point;
  const char* p = text.c_str();
  if (scanFloat(p, point.x)) scanFloat(p, point.y);
  return point;
}
