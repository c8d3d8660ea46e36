/*
 * Reads an option file line by line into sections of keys, following "#include" lines recursively
 * with one ParseState for the whole load, so a header seen in an included file lets the includer's
 * later keys in and the include bounds count across files. Look-ups then read the stored vectors:
 * by-name calls search sections in file order, cursor calls use the section at m_section and the
 * key at m_key. A failed look-up logs a line and gives an empty or zero value.
 */
#include "engine/util/a_optionsfile.h"

#include "engine/util/a_includelimit.h"
#include "engine/util/a_log.h"
#include "engine/util/a_stringlist.h"

#include <climits>
#include <cstdlib>

namespace {

// Decimal with leading white space and a sign, up to the first non-digit; 0 when nothing converts,
// the nearest int32 when it does not fit.
int32_t decimalToInt(const std::string& text) {
  // strtol's long may be wider than int32_t; where it is, "3000000000" is held to INT32_MAX, and a
  // text with no digits gives 0.
  long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

bool isWordSeparator(char c) { return c == ',' || c == ' '; }

template <typename Add>
void forEachWord(const std::string& value, Add add) {
  size_t pos = 0;
  while (pos < value.size()) {
    while (pos < value.size() && isWordSeparator(value[pos])) ++pos;
    size_t start = pos;
    while (pos < value.size() && !isWordSeparator(value[pos])) ++pos;
    if (pos > start) add(value.substr(start, pos - start));
  }
}

}  // namespace

// Shared by a file and everything it includes.
struct aOptionsFile::ParseState {
  // Key lines count only once a header has been seen, in this file or an included one.
  bool inSection = false;
  aIncludeLimit includes{"aOptionsFile", "includes"};
};

aOptionsFile::aOptionsFile(const std::string& path) { load(path); }

void aOptionsFile::load(const std::string& path) {
  m_sections.clear();
  // A fresh state per load: no section opened yet and no includes counted.
  ParseState state;
  parseFile(path, state);
  // Only the section cursor is reset; m_key keeps its old value until firstKey.
  m_section = 0;
}

void aOptionsFile::parseFile(const std::string& path, ParseState& state) {
  aStringList lines(path);
  for (lines.first(); !lines.isEnd(); lines.next()) parseLine(lines.getLine(), path, state);
}

void aOptionsFile::parseLine(const std::string& line, const std::string& path, ParseState& state) {
  const size_t n = line.size();
  size_t p = 0;
  while (p < n && line[p] == ' ') ++p;
  // Only spaces are skipped; a line that is empty after them or starts with ';' is ignored.
  if (p == n || line[p] == ';') return;

  if (line.compare(p, 8, "#include") == 0) {
    // #include, at least one character that is no quote, then "name" (the closing quote optional).
    size_t q = p + 8;
    while (q < n && line[q] != '"') ++q;
    std::string name;
    // Example: #include "base.ini" gives base.ini; with no quote, or the quote right after the
    // word, name stays empty.
    if (q > p + 8 && q < n) {
      size_t end = line.find('"', q + 1);
      name = line.substr(q + 1, (end == std::string::npos ? n : end) - (q + 1));
    }
    if (!state.includes.enter(name)) return;
    parseFile(name, state);
    // leave is reached only after a successful enter, keeping the depth count balanced.
    state.includes.leave();
    return;
  }

  if (line[p] == '[') {
    size_t close = line.find(']', p + 1);
    // A header with no ']' takes the rest of the line; a repeated name starts a separate section.
    m_sections.push_back(Section{line.substr(p + 1, (close == std::string::npos ? n : close) - (p + 1)), {}});
    state.inSection = true;
    return;
  }

  // A key line before any header is logged and dropped.
  if (!state.inSection) {
    writeLogThunk(("aOptionsFile. Incorrect file: " + path).c_str());
    return;
  }
  // Example: "speed = 10 ; fast" gives key "speed" and value "10 ", with the space before ';'
  // kept; a key alone gets an empty value.
  size_t keyEnd = p;
  while (keyEnd < n && line[keyEnd] != ' ' && line[keyEnd] != '=') ++keyEnd;
  size_t valueStart = keyEnd;
  while (valueStart < n && (line[valueStart] == ' ' || line[valueStart] == '=')) ++valueStart;
  size_t valueEnd = line.find(';', valueStart);
  if (valueEnd == std::string::npos) valueEnd = n;
  // inSection is set only after a push in this load, so back() has a section.
  m_sections.back().keys.push_back(
      Key{line.substr(p, keyEnd - p), line.substr(valueStart, valueEnd - valueStart)});
}

const aOptionsFile::Key* aOptionsFile::findKey(const std::string& section, const std::string& key) const {
  for (const Section& s : m_sections) {
    // Only the first section of the name is searched; its key misses are logged as missing keys,
    // not missing sections.
    if (s.name != section) continue;
    for (const Key& k : s.keys) {
      if (k.name == key) return &k;
    }
    // Later sections of the same name are not searched.
    writeLogThunk(("aOptionsFile. Cannot find key: [" + section + "]." + key).c_str());
    return nullptr;
  }
  writeLogThunk(("aOptionsFile. Cannot find section: [" + section + "]").c_str());
  return nullptr;
}

std::string aOptionsFile::getValue(const std::string& section, const std::string& key) const {
  const Key* found = findKey(section, key);
  return found ? found->value : std::string();
}

int32_t aOptionsFile::getSectionInt(const std::string& section, const std::string& key) const {
  return decimalToInt(getValue(section, key));
}

void aOptionsFile::getStringList(std::vector<std::string>& list, const std::string& section,
                                 const std::string& key) const {
  forEachWord(getValue(section, key), [&list](std::string word) { list.push_back(std::move(word)); });
}

void aOptionsFile::getIntList(std::vector<int32_t>& list, const std::string& section, const std::string& key) const {
  forEachWord(getValue(section, key), [&list](const std::string& word) { list.push_back(decimalToInt(word)); });
}

void aOptionsFile::firstSection() { m_section = 0; }

void aOptionsFile::nextSection() {
  // Stops at size, which is the end state that isSectionEnd tests.
  if (m_section < m_sections.size()) ++m_section;
}

bool aOptionsFile::selectSection(const std::string& name) {
  for (size_t i = 0; i < m_sections.size(); ++i) {
    if (m_sections[i].name == name) {
      m_section = i;
      return true;
    }
  }
  return false;
}

std::string aOptionsFile::getSectionName() const { return isSectionEnd() ? std::string() : m_sections[m_section].name; }

bool aOptionsFile::hasKey(const std::string& key) const {
  if (isSectionEnd()) return false;
  for (const Key& k : m_sections[m_section].keys) {
    if (k.name == key) return true;
  }
  return false;
}

std::string aOptionsFile::getString(const std::string& key) const {
  if (isSectionEnd()) {
    writeLogThunk(("aOptionsFile. Error get key \"" + key + "\" from unspecified current section!").c_str());
    return std::string();
  }
  for (const Key& k : m_sections[m_section].keys) {
    if (k.name == key) return k.value;
  }
  writeLogThunk(("aOptionsFile. Cannot find key \"" + key + "\" in current section!").c_str());
  return std::string();
}

int32_t aOptionsFile::getInt(const std::string& key) const { return decimalToInt(getString(key)); }

bool aOptionsFile::firstKey() {
  if (isSectionEnd()) return false;
  m_key = 0;
  return true;
}

bool aOptionsFile::nextKey() {
  if (isKeyEnd()) return false;
  ++m_key;
  return true;
}

// Testing the section end first keeps m_section from indexing past the vector.
bool aOptionsFile::isKeyEnd() const { return isSectionEnd() || m_key >= m_sections[m_section].keys.size(); }

const aOptionsFile::Key* aOptionsFile::currentKey() const {
  return isKeyEnd() ? nullptr : &m_sections[m_section].keys[m_key];
}

std::string aOptionsFile::getKeyName() const {
  const Key* key = currentKey();
  return key ? key->name : std::string();
}

std::string aOptionsFile::getKeyValue() const {
  const Key* key = currentKey();
  return key ? key->value : std::string();
}
