// The application's command line split into arguments, looked up by exact text. Entry 0 is the fixed
// text "invalid"; arguments are entries 1 to 63.
#pragma once

#include <string>

class aCmdLine {
 public:
  static const int kMaxEntries = 64;

  // Reads the command line of the application instance.
  aCmdLine();
  aCmdLine(const aCmdLine&) = delete;
  aCmdLine& operator=(const aCmdLine&) = delete;

  // Index of the first argument equal to text (case-sensitive, whole text), or 0.
  int find(const char* text) const;
  bool has(const char* text) const { return find(text) > 0; }

  int getCount() const { return m_count; }
  const char* getEntry(int index) const;

  // Windows-style command-line text from argv[1..]: arguments joined with blanks, those with blanks,
  // tabs or no characters at all put in double quotes.
  static std::string fromArgv(int argc, char** argv);

 private:
  std::string m_text;
  const char* m_entries[kMaxEntries] = {};
  int m_count = 0;
};
