#include "engine/util/a_stringlist.h"

#include "engine/file/a_filebuffer.h"
#include "engine/util/a_log.h"

#include <cstring>

namespace {
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
}  // namespace

aStringList::aStringList(const std::string& path) { load(path); }

void aStringList::load(const std::string& path) {
  aFileBuffer file(path);
  split(file.getData(), static_cast<size_t>(file.getSize()));
}

void aStringList::split(const char* text, size_t length) {
  m_lines.clear();
  size_t pos = 0;
  while (pos < length) {
    size_t start = pos;
    while (pos < length && !isLineEnd(text[pos])) ++pos;
    size_t lineLength = pos - start;
    if (lineLength > kMaxLineLength) {
      writeLog("aStringList. Long string");
      lineLength = kMaxLineLength;
    }
    if (const void* zero = std::memchr(text + start, 0, lineLength)) {
      lineLength = static_cast<size_t>(static_cast<const char*>(zero) - (text + start));
    }
    m_lines.emplace_back(text + start, lineLength);
    while (pos < length && isLineEnd(text[pos])) ++pos;
  }
  m_cursor = 0;
}

void aStringList::clear() {
  m_lines.clear();
  m_cursor = 0;
}

bool aStringList::seek(size_t index) {
  if (index >= m_lines.size()) return false;
  m_cursor = index;
  return true;
}
