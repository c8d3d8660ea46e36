/*
 * Reads a file or a memory buffer into the list's lines. Each run of CR and LF ends a line, a
 * longer line is shortened, and a zero byte cuts a line short; both are logged.
 */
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
  split(file.getData(), static_cast<size_t>(file.getSize()), path);
}

void aStringList::split(const char* text, size_t length, const std::string& name) {
  m_lines.clear();
  size_t cut = 0;
  size_t firstCut = 0;  // its index
  size_t pos = 0;
  while (pos < length) {
    size_t start = pos;
    while (pos < length && !isLineEnd(text[pos])) ++pos;
    size_t lineLength = pos - start;
    // pos is already past the whole line, so only the first kMaxLineLength bytes are kept and the
    // rest is dropped, not turned into a new line.
    if (lineLength > kMaxLineLength) {
      writeLog("aStringList. Long string");
      lineLength = kMaxLineLength;
    }
    // Only the kept bytes are searched, so "ab\0cd" keeps "ab".
    if (const void* zero = std::memchr(text + start, 0, lineLength)) {
      lineLength = static_cast<size_t>(static_cast<const char*>(zero) - (text + start));
      // firstCut is read before emplace_back, so it is the index the cut line is about to get.
      if (cut++ == 0) firstCut = m_lines.size();
    }
    m_lines.emplace_back(text + start, lineLength);
    while (pos < length && isLineEnd(text[pos])) ++pos;
  }
  m_cursor = 0;
  if (cut > 0) {
    writeLog("aStringList. %zu line(s)%s%s cut at a zero byte, the first after \"%s\"", cut, name.empty() ? "" : " of ",
             name.c_str(), m_lines[firstCut].c_str());
  }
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
