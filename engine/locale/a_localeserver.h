// Every text the player reads, as wide text looked up by a narrow key. The game loads its text
// files at start with an empty key prefix; each room loads its own file with its name and "." as
// prefix. One instance per program, reached through lpSingleton; the GUI asks it for widget texts.
// Also the three text conversions its users share.
#pragma once

#include <map>
#include <string>
#include <vector>

class aLocaleServer {
 public:
  static aLocaleServer* lpSingleton;

  aLocaleServer();
  ~aLocaleServer();
  aLocaleServer(const aLocaleServer&) = delete;
  aLocaleServer& operator=(const aLocaleServer&) = delete;

  // Remembers the file with its prefix (also when it cannot be read, so reload tries it again),
  // then reads its texts; a key defined again replaces the earlier text.
  void loadFile(const std::string& file, const std::string& prefix);
  // Forgets every text and reads all remembered files again, in the order they were loaded.
  void reload();

  // A copy of the key's text; empty, after a log line, when the key is missing.
  std::wstring getString(const std::string& key) const;
  // The key's stored text or null, silently. Valid until the next reload or the server's end.
  const std::wstring* findString(const std::string& key) const;

 private:
  struct LoadedFile {
    std::string file;
    std::string prefix;
  };

  void parseFile(const LoadedFile& entry);

  std::map<std::string, std::wstring> m_texts;
  std::vector<LoadedFile> m_files;
};

// UTF-8 to wide text, for characters up to U+FFFF. A malformed sequence ends the text there.
std::wstring toWideString(const std::string& text);
// Windows-1251 to wide text; the unassigned byte 0x98 gives U+FFFD.
std::wstring cp1251ToWide(const std::string& text);
// Wide text to Windows-1251; a character the code page lacks becomes '?'.
std::string wideToCp1251(const std::wstring& text);
