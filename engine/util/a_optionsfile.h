// Ini-style option files: named sections of key and value lines, "#include" for further files, ";"
// comments. The whole file is parsed at once; sections and keys stay in file order and nothing is
// merged, so look-ups take the first match. Read by the game's settings and description files and
// the bitmap fonts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class aOptionsFile {
 public:
  struct Key {
    std::string name;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Key> keys;
  };

  aOptionsFile() = default;
  // Loads at once, as load does.
  explicit aOptionsFile(const std::string& path);

  // Replaces everything by the file's sections and puts the section cursor on the first. The key
  // cursor is left alone: call firstKey before using it.
  void load(const std::string& path);

  // ---- Look-ups by section name (first section of the name, first key of the name) ----
  // Empty, after a log line, when the section or the key is missing.
  std::string getValue(const std::string& section, const std::string& key) const;
  // The value as a decimal integer (0 when it is none).
  int32_t getSectionInt(const std::string& section, const std::string& key) const;
  // Appends the value's words, separated by any run of ',' and ' '.
  void getStringList(std::vector<std::string>& list, const std::string& section, const std::string& key) const;
  // Appends the value's words, each as getSectionInt converts.
  void getIntList(std::vector<int32_t>& list, const std::string& section, const std::string& key) const;

  // ---- The current section ----
  void firstSection();
  // Does nothing at the end.
  void nextSection();
  bool isSectionEnd() const { return m_section >= m_sections.size(); }
  // The first section of the name; false, cursor unchanged, when there is none.
  bool selectSection(const std::string& name);
  // Empty at the end.
  std::string getSectionName() const;
  bool hasKey(const std::string& key) const;
  // Empty, after a log line, at the end of the sections or when the key is missing.
  std::string getString(const std::string& key) const;
  int32_t getInt(const std::string& key) const;

  // ---- Keys of the current section ----
  // False (key cursor unchanged) at the end of the sections.
  bool firstKey();
  // False at the end of the sections or of the keys; may step onto the end.
  bool nextKey();
  bool isKeyEnd() const;
  // Empty when either cursor is at its end.
  std::string getKeyName() const;
  std::string getKeyValue() const;

 private:
  struct ParseState;

  void parseFile(const std::string& path, ParseState& state);
  void parseLine(const std::string& line, const std::string& path, ParseState& state);
  const Key* findKey(const std::string& section, const std::string& key) const;
  const Key* currentKey() const;

  std::vector<Section> m_sections;
  size_t m_section = 0;
  size_t m_key = 0;
};
