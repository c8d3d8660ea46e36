// An open file and the name it was opened under, with the open mode word that packs the access,
// sharing, inheritance, disposition and caching flags into one number; and the small whole-file
// helpers built on it (checksum, saving a memory stream, a folder handle).
#pragma once

#include "platform/win32.h"

#include <string>

class CFileHandle {
 public:
  // What one mode word asks of CreateFileA.
  struct OpenParameters {
    DWORD access = 0;
    DWORD share = 0;
    bool inheritable = false;
    DWORD disposition = OPEN_EXISTING;
    DWORD flagsAndAttributes = FILE_ATTRIBUTE_NORMAL;
  };
  static OpenParameters MapMode(DWORD mode);

  CFileHandle() = default;
  virtual ~CFileHandle();
  CFileHandle(const CFileHandle&) = delete;
  CFileHandle& operator=(const CFileHandle&) = delete;

  // Expects a closed object. A name of MAX_PATH characters or more is refused (and not stored); a
  // failed open keeps the name.
  bool Open(const char* name, DWORD mode);
  // True when an open handle was closed.
  bool Close();
  bool Read(void* buffer, DWORD count, DWORD* read);
  bool Write(const void* buffer, DWORD count, DWORD* written);
  // The low 32 bits of the size; INVALID_FILE_SIZE on failure.
  DWORD GetSize() const;
  bool Seek(LONG distance, DWORD moveMethod);

  HANDLE GetHandle() const { return m_handle; }
  const std::string& GetName() const { return m_name; }

 private:
  HANDLE m_handle = INVALID_HANDLE_VALUE;
  std::string m_name;
};

// The reflected CRC-32 (polynomial 0xEDB88320, register from 0xFFFFFFFF) without the final
// complement, over the bytes actually read; 0 for a missing, unreadable or empty file.
uint32_t GetFileCrc(const char* name);
// Writes count bytes from the start of the stream's memory block to a new file. False when the
// stream has no memory block or the block holds fewer than count bytes (the file stays, empty).
bool SaveStreamToFile(IStream* stream, DWORD count, const char* name);
// A handle on a folder; INVALID_HANDLE_VALUE on failure. The caller closes it.
HANDLE OpenDirectoryHandle(const char* path);
