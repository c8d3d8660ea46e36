// The lines of a text (a file read whole, or text in memory) with a read cursor. Option files,
// scripts, locale texts and the engine's list files are read through it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class aStringList {
 public:
  // The longest line kept; the rest of a longer line is dropped.
  static constexpr size_t kMaxLineLength = 1023;

  aStringList() = default;
  // Loads at once, as load does.
  explicit aStringList(const std::string& path);

  // Replaces the lines by the file's (plain file or package member). A file that cannot be read
  // leaves the list empty; the reader has logged why.
  void load(const std::string& path);
  // Replaces the lines by those of length bytes of text (no terminating zero needed). Any run of CR
  // and LF ends one line, so empty lines vanish, except a first one when the text starts with a line
  // end. A line ends at a zero byte (logged once for the text, naming it when a name is given). The
  // cursor goes to the first line.
  void split(const char* text, size_t length, const std::string& name = std::string());
  void clear();

  void first() { m_cursor = 0; }
  void next() {
    if (m_cursor < m_lines.size()) ++m_cursor;
  }
  bool isEnd() const { return m_cursor >= m_lines.size(); }
  size_t getCount() const { return m_lines.size(); }
  // The line under the cursor; only while isEnd is false.
  const std::string& getLine() const { return m_lines[m_cursor]; }
  // Puts the cursor on a line; false, cursor unchanged, past the last line.
  bool seek(size_t index);

 private:
  std::vector<std::string> m_lines;
  size_t m_cursor = 0;
};
