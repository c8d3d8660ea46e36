#include "engine/util/a_cmdline.h"

#include "engine/kernel/a_application.h"
#include "engine/util/a_log.h"

#include <cstring>

namespace {
const char kInvalid[] = "invalid";

bool isSeparator(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }
}  // namespace

aCmdLine::aCmdLine() {
  m_entries[0] = kInvalid;
  m_count = 1;
  aApplication* app = aApplication::lpSingleton;
  if (!app) {
    writeLog("aCmdLine. Error, aApplication object not created!");
    return;
  }
  const char* source = app->getCommandLine();
  m_text = source ? source : "";
  // Split the copy in place: separators become terminators. The copy's buffer never moves from here.
  char* text = &m_text[0];
  char* end = text + m_text.size();
  char* p = text;
  while (m_count < kMaxEntries && p < end) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    if (*p == '"') {
      ++p;
      char* close = static_cast<char*>(std::memchr(p, '"', static_cast<size_t>(end - p)));
      if (close) {
        *close = '\0';
        m_entries[m_count++] = p;
        p = close + 1;
        continue;
      }
      // No closing quote: the word is read normally from after the opening one.
    }
    char* stop = p;
    while (stop < end && !isSeparator(*stop)) ++stop;
    m_entries[m_count++] = p;
    if (stop == end) break;
    *stop = '\0';
    p = stop + 1;
  }
}

int aCmdLine::find(const char* text) const {
  if (!text) return 0;
  // Entry 0 is not an argument, so an argument spelled "invalid" is still found.
  for (int i = 1; i < m_count; ++i) {
    if (std::strcmp(m_entries[i], text) == 0) return i;
  }
  return 0;
}

const char* aCmdLine::getEntry(int index) const {
  return (index >= 0 && index < m_count) ? m_entries[index] : nullptr;
}

std::string aCmdLine::fromArgv(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    std::string arg = argv[i] ? argv[i] : "";
    bool quote = arg.empty() || arg.find_first_of(" \t") != std::string::npos;
    line += quote ? "\"" + arg + "\"" : arg;
  }
  return line;
}
