// A cursor over the entries of one folder that reads one entry ahead. The update, restore, copy and
// delete of folders walk folders with it: call FindNext, use the current entry, repeat while that
// FindNext returned true (the entry made current by the call that returned false is the last one).
#pragma once

#include "platform/win32.h"

#include <cstdint>
#include <memory>
#include <string>

class CFileFinder {
 public:
  CFileFinder() = default;
  virtual ~CFileFinder();
  CFileFinder(const CFileFinder&) = delete;
  CFileFinder& operator=(const CFileFinder&) = delete;

  // Null without a current entry.
  virtual const char* GetNamePtr() const;
  virtual std::string GetName() const;
  // The root, a separator and the name; empty without a current entry or when it does not fit
  // MAX_PATH - 1 characters.
  virtual std::string GetPath() const;
  // The name without its extension.
  virtual std::string GetTitle() const;
  // "file://" and the path, unescaped.
  virtual std::string GetUrl() const;
  virtual std::string GetRoot() const;
  virtual bool GetWriteTime(FILETIME* time) const;
  virtual bool GetAccessTime(FILETIME* time) const;
  virtual bool GetCreationTime(FILETIME* time) const;
  virtual bool HasAttributes(DWORD mask) const;
  // A folder named "." or "..".
  virtual bool IsDotEntry() const;
  // Starts a search of pattern ("*.*" when null). False with the last error ERROR_BAD_ARGUMENTS for
  // a pattern of MAX_PATH characters or more, the listing's error when nothing matches or the folder
  // is missing, ERROR_INVALID_NAME when the pattern has no full path.
  virtual bool FindFirst(const char* pattern);
  // True when a further entry follows the one it made current.
  virtual bool FindNext();
  virtual void CloseSearch();

  uint64_t GetSize() const;
  void Close();

 private:
  std::unique_ptr<WIN32_FIND_DATAA> m_current;
  std::unique_ptr<WIN32_FIND_DATAA> m_lookAhead;
  HANDLE m_search = nullptr;
  std::string m_root;
  char m_separator = '/';
};
