#include "engine/util/a_scriptloader.h"

#include "engine/util/a_log.h"
#include "engine/util/a_stringlist.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

size_t skipBlanks(const std::string& text, size_t pos) {
  while (pos < text.size() && isBlank(text[pos])) ++pos;
  return pos;
}

}  // namespace

void aScriptLoader::load(const std::string& file) {
  onParseBegin(file);
  parse(file, true);
  onParseEnd(file);
}

void aScriptLoader::loadText(const std::string& name, const std::string& text) {
  onParseBegin(name);
  aStringList lines;
  lines.split(text.data(), text.size());
  parseLines(name, lines, true);
  onParseEnd(name);
}

void aScriptLoader::parse(const std::string& file, bool topLevel) {
  aStringList lines(file);
  parseLines(file, lines, topLevel);
}

void aScriptLoader::parseLines(const std::string& file, aStringList& lines, bool topLevel) {
  if (topLevel) {
    m_tokens.clear();
    m_pending.clear();
    m_blocks.clear();
    m_macros.clear();
    m_includes.reset();
  }
  int lineNumber = 0;
  std::string line;
  for (lines.first(); !lines.isEnd(); lines.next()) {
    ++lineNumber;
    line = lines.getLine();
    switch (handleLine(line)) {
      case LineResult::kRead: break;
      case LineResult::kError: writeLog("Error in script \"%s\", line %i", file.c_str(), lineNumber); break;
      case LineResult::kTooDeep:
        writeLog("aScriptLoader. Blocks nested too deep, not read: \"%s\", line %i", file.c_str(), lineNumber);
        break;
    }
  }
}

void aScriptLoader::substituteMacros(std::string& line) const {
  if (m_macros.empty()) return;
  size_t pos = line.find('$');
  while (pos != std::string::npos) {
    size_t close = line.find('$', pos + 1);
    if (close == std::string::npos) return;
    auto macro = m_macros.find(line.substr(pos + 1, close - pos - 1));
    if (macro != m_macros.end()) {
      // The inserted value is not scanned again.
      line.replace(pos, close - pos + 1, macro->second);
      pos = line.find('$', pos + macro->second.size());
    } else {
      // The closing '$' may open the next name.
      pos = close;
    }
  }
}

aScriptLoader::LineResult aScriptLoader::handleLine(std::string& line) {
  auto result = [](bool read) { return read ? LineResult::kRead : LineResult::kError; };
  substituteMacros(line);
  size_t start = skipBlanks(line, 0);
  if (start == line.size() || line[start] == ';') return LineResult::kRead;
  if (line.compare(start, 7, "#define") == 0) return result(define(line, start));
  if (line.compare(start, 8, "#include") == 0) return result(include(line, start));

  size_t end = line.size();
  while (isBlank(line[end - 1])) --end;
  size_t length = end - start;

  if (length == 1 && line[start] == '{') {
    if (m_pending.empty()) return LineResult::kError;
    m_pending.clear();
    if (!m_blocks.empty() && top() == 0) {
      m_blocks.push_back(0);
    } else if (m_blocks.size() >= kMaxBlockDepth) {
      m_blocks.push_back(0);
      return LineResult::kTooDeep;
    } else {
      m_blocks.push_back(beginSection(top(), m_tokens));
    }
    return LineResult::kRead;
  }

  if (length == 1 && line[start] == '}') {
    if (m_blocks.empty()) return LineResult::kError;
    if (Handle section = top()) {
      if (!m_pending.empty()) onKeyValue(section, m_tokens);
      endSection(section);
    }
    m_blocks.pop_back();
    m_pending.clear();
    return LineResult::kRead;
  }

  if (!m_pending.empty() && top() != 0) onKeyValue(top(), m_tokens);
  m_pending.assign(line, start, length);
  tokenise(m_pending);
  // A line that is only an unclosed quote has no tokens: it is neither a property nor a header.
  if (m_tokens.empty()) m_pending.clear();
  return LineResult::kRead;
}

// #define NAME "value": the name starts one character after the keyword; the value runs from the
// first quote after the name to the last quote of the line.
bool aScriptLoader::define(const std::string& line, size_t start) {
  if (start + 8 > line.size()) return false;
  size_t nameStart = skipBlanks(line, start + 8);
  size_t nameEnd = nameStart;
  while (nameEnd < line.size() && !isBlank(line[nameEnd])) ++nameEnd;
  if (nameEnd == nameStart || nameEnd == line.size()) return false;
  std::string& value = m_macros[line.substr(nameStart, nameEnd - nameStart)];
  size_t open = line.find('"', nameEnd);
  size_t close = line.rfind('"');
  if (open == std::string::npos || close == open) return false;
  value = line.substr(open + 1, close - open - 1);
  return true;
}

// #include "file": the name runs from the first quote after the keyword and one more character to
// the last quote of the line. The file is named as written, not relative to this one.
bool aScriptLoader::include(const std::string& line, size_t start) {
  if (start + 9 > line.size()) return false;
  size_t open = line.find('"', start + 9);
  size_t close = line.rfind('"');
  if (open == std::string::npos || close == open) return false;
  std::string name = line.substr(open + 1, close - open - 1);
  if (!m_includes.enter(name)) return true;
  parse(name, false);
  m_includes.leave();
  return true;
}

void aScriptLoader::tokenise(const std::string& text) {
  m_tokens.clear();
  size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == '"') {
      size_t close = text.find('"', pos + 1);
      if (close == std::string::npos) return;  // an unterminated token is dropped
      m_tokens.emplace_back(text, pos + 1, close - pos - 1);
      pos = close + 1;
    } else {
      size_t end = pos;
      while (end < text.size() && !isBlank(text[end])) ++end;
      m_tokens.emplace_back(text, pos, end - pos);
      pos = end;
    }
    pos = skipBlanks(text, pos);
  }
}
