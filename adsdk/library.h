// Holds one loaded library. The shell object keeps the implementation library in one of these;
// the other constructors serve callers that load or hand over a module themselves.
#pragma once

#include "platform/win32.h"

#include <string>

class CLibrary {
 public:
  CLibrary() = default;
  // Takes over a module loaded elsewhere; the destructor frees it only when owns is set.
  CLibrary(HMODULE module, bool owns);
  // Loads the path; module null and path empty when that fails.
  explicit CLibrary(const char* path);
  ~CLibrary();
  CLibrary(const CLibrary&) = delete;
  CLibrary& operator=(const CLibrary&) = delete;

  // The load's result replaces the module; one already held is not freed first. False leaves the
  // path as it was; a path of MAX_PATH characters or more is not loaded.
  bool Load(const char* path);
  // Frees a held module whatever owns says; always true. The path stays.
  bool Free();

  HMODULE GetModule() const { return m_module; }
  const std::string& GetPath() const { return m_path; }

 private:
  HMODULE m_module = nullptr;
  std::string m_path;
  bool m_owns = true;
};
