// The bounds every reader of files that name further files keeps (option files, scripts, cache
// lists): one chain of includes stops at a fixed depth, and one load follows a fixed number of
// includes in all, so that files naming each other several times cannot multiply the work. A chain
// that goes too deep costs only its own last include; the rest of the files is read as usual.
#pragma once

#include <string>

class aIncludeLimit {
 public:
  static constexpr int kMaxDepth = 16;
  static constexpr int kMaxIncludes = 1000;

  // The log lines name the reader and what it includes ("aOptionsFile", "includes").
  aIncludeLimit(const char* reader, const char* what) : m_reader(reader), m_what(what) {}

  // True when the named file may be read now, one level deeper; call leave after reading it.
  // False, with a log line, past either bound.
  bool enter(const std::string& name);
  void leave() { --m_depth; }
  // A new load: no chain, nothing counted.
  void reset();

 private:
  const char* m_reader;
  const char* m_what;
  int m_depth = 0;
  int m_followed = 0;
  bool m_exhausted = false;
};
