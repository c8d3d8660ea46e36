// A path and its parts (drive, folder, name, extension) in fixed character arrays.
#pragma once

#include "platform/win32.h"

class CFilePath {
 public:
  // Splits a full path. A path of MAX_PATH characters or more leaves the object reset (state -1).
  explicit CFilePath(const char* path);
  // Builds the path from its parts. A part longer than its array (2 characters of drive, 255 of each
  // other part), or a path that would not fit, leaves the object reset (state -1).
  CFilePath(const char* drive, const char* folder, const char* name, const char* extension);

  void Reset();
  const char* GetFullPath() const { return m_path; }
  // The parts from the path; false (parts empty) when one does not fit.
  bool Split();
  // The path from the parts; false (path empty) when it does not fit.
  bool Make();
  // The extension, with its leading dot, equals text without regard to case.
  bool HasExtension(const char* text) const;
  bool CreateFolder() const;
  bool RemoveFolder() const;

  const char* GetDrive() const { return m_drive; }
  const char* GetFolder() const { return m_folder; }
  const char* GetName() const { return m_name; }
  const char* GetExtension() const { return m_extension; }
  // -1 after Reset, 0 when made from a full path, 1 when made from parts.
  int GetState() const { return m_state; }

 private:
  char m_path[MAX_PATH] = {};
  char m_extension[_MAX_EXT] = {};
  char m_name[_MAX_FNAME] = {};
  char m_folder[_MAX_DIR] = {};
  char m_drive[_MAX_DRIVE] = {};
  int m_state = -1;
};
