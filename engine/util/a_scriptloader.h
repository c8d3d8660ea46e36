// Reads the engine's block-structured scripts and hands their blocks and lines to a derived class
// (the GUI server) through five hooks. It knows lines, ";" comments, $name$ macros, #define,
// #include, blocks in curly brackets headed by the line before them, and tokens; what a block
// means is the derived class's business.
#pragma once

#include "engine/util/a_includelimit.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

class aStringList;

class aScriptLoader {
 public:
  // Opaque to the loader: whatever the derived class returns from beginSection (a small code or a
  // pointer). 0 refuses a block, and nothing inside a refused block reaches the derived class.
  using Handle = uintptr_t;

  // Blocks nested deeper than this are refused with a log line, everything inside them with them:
  // no script needs more, and a tree of widgets thousands deep takes seconds to draw.
  static constexpr size_t kMaxBlockDepth = 64;

  aScriptLoader() = default;
  virtual ~aScriptLoader() = default;
  aScriptLoader(const aScriptLoader&) = delete;
  aScriptLoader& operator=(const aScriptLoader&) = delete;

  // onParseBegin, the file parsed from a clean state, onParseEnd.
  void load(const std::string& file);
  // The same for a script held in memory, reported under the name given; its includes are files.
  void loadText(const std::string& name, const std::string& text);
  // Reads one file; a top-level parse clears the pending line, tokens, blocks and macros first,
  // an included one shares them with its includer.
  void parse(const std::string& file, bool topLevel);

 protected:
  virtual void onParseBegin(const std::string& file) { (void)file; }
  virtual void onParseEnd(const std::string& file) { (void)file; }
  // A block opens; parent is the enclosing block's handle, 0 at top level; header holds the
  // tokens of the line before the "{" (never empty).
  virtual Handle beginSection(Handle parent, const std::vector<std::string>& header) = 0;
  // An accepted block closes.
  virtual void endSection(Handle section) = 0;
  // One ordinary line of an accepted block, handed over when the next line shows it is no header.
  // The tokens are never empty.
  virtual void onKeyValue(Handle section, const std::vector<std::string>& tokens) = 0;

 private:
  void parseLines(const std::string& file, aStringList& lines, bool topLevel);
  enum class LineResult { kRead, kError, kTooDeep };
  // Errors and blocks too deep are reported by the caller, with the file and line.
  LineResult handleLine(std::string& line);
  void substituteMacros(std::string& line) const;
  bool define(const std::string& line, size_t start);
  bool include(const std::string& line, size_t start);
  void tokenise(const std::string& text);
  Handle top() const { return m_blocks.empty() ? 0 : m_blocks.back(); }

  std::string m_pending;
  std::vector<std::string> m_tokens;
  std::deque<Handle> m_blocks;
  std::map<std::string, std::string> m_macros;
  aIncludeLimit m_includes{"aScriptLoader", "includes"};
};
