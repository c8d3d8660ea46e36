/*
 * Opens files through CreateFileA using a packed mode word, and builds whole-file helpers on top.
 * MapMode decodes the word into an OpenParameters record. Open passes that record to CreateFileA
 * along with a SECURITY_ATTRIBUTES that carries the inheritance choice. Read, Write, GetSize and
 * Seek then work on the stored handle as it stands. GetFileCrc reads a whole file through this
 * class, while SaveStreamToFile and OpenDirectoryHandle call the Win32 functions directly.
 */
#include "adsdk/file_handle.h"

#include <zlib.h>

#include <cstring>
#include <vector>

CFileHandle::OpenParameters CFileHandle::MapMode(DWORD mode) {
  // Bit 0x8000 is cleared before decoding, so it never changes the result.
  mode &= ~static_cast<DWORD>(0x8000);
  OpenParameters parameters;
  static const DWORD kAccess[] = {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE, 0};
  // The low two bits index the table: 0 read, 1 write, 2 both, 3 no access.
  parameters.access = kAccess[mode & 0x3];
  // The three bits under 0x70 pick the sharing: 0x20 read, 0x30 write, 0x40 both; 0x00, 0x10,
  // 0x50, 0x60 and 0x70 share nothing.
  switch (mode & 0x70) {
    case 0x20: parameters.share = FILE_SHARE_READ; break;
    case 0x30: parameters.share = FILE_SHARE_WRITE; break;
    case 0x40: parameters.share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    default: parameters.share = 0; break;
  }
  parameters.inheritable = (mode & 0x80) == 0;
  // Without 0x1000 the disposition stays OPEN_EXISTING. Example: 0x1002 gives read and write
  // access, no sharing, an inheritable handle and CREATE_ALWAYS.
  if (mode & 0x1000) parameters.disposition = (mode & 0x2000) ? OPEN_ALWAYS : CREATE_ALWAYS;
  if (mode & 0x10000) parameters.flagsAndAttributes |= FILE_FLAG_NO_BUFFERING;
  if (mode & 0x20000) parameters.flagsAndAttributes |= FILE_FLAG_WRITE_THROUGH;
  if (mode & 0x40000) parameters.flagsAndAttributes |= FILE_FLAG_RANDOM_ACCESS;
  if (mode & 0x80000) parameters.flagsAndAttributes |= FILE_FLAG_SEQUENTIAL_SCAN;
  return parameters;
}

CFileHandle::~CFileHandle() { Close(); }

bool CFileHandle::Open(const char* name, DWORD mode) {
  m_handle = INVALID_HANDLE_VALUE;
  m_name.clear();
  if (!name || std::strlen(name) >= MAX_PATH) return false;
  m_name = name;
  OpenParameters parameters = MapMode(mode);
  // No security descriptor is given, so the file gets default security; the only choice made here
  // is inheritance.
  SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), nullptr, parameters.inheritable ? TRUE : FALSE};
  m_handle = CreateFileA(name, parameters.access, parameters.share, &attributes, parameters.disposition,
                         parameters.flagsAndAttributes, nullptr);
  return m_handle != INVALID_HANDLE_VALUE;
}

bool CFileHandle::Close() {
  // A closed object returns false, so calling Close twice does nothing the second time.
  if (m_handle == INVALID_HANDLE_VALUE) return false;
  CloseHandle(m_handle);
  m_handle = INVALID_HANDLE_VALUE;
  return true;
}

bool CFileHandle::Read(void* buffer, DWORD count, DWORD* read) {
  DWORD done = 0;
  // On failure *read is left as it was; a short read at the end of the file still succeeds, with
  // the smaller count.
  if (!ReadFile(m_handle, buffer, count, &done, nullptr)) return false;
  if (read) *read = done;
  return true;
}

bool CFileHandle::Write(const void* buffer, DWORD count, DWORD* written) {
  DWORD done = 0;
  if (!WriteFile(m_handle, buffer, count, &done, nullptr)) return false;
  if (written) *written = done;
  return true;
}

// The high half is discarded, so a file of 4 GiB plus 10 bytes reports 10.
DWORD CFileHandle::GetSize() const { return GetFileSize(m_handle, nullptr); }

bool CFileHandle::Seek(LONG distance, DWORD moveMethod) {
  return SetFilePointer(m_handle, distance, nullptr, moveMethod) != INVALID_SET_FILE_POINTER;
}

uint32_t GetFileCrc(const char* name) {
  CFileHandle file;
  // Mode 0x20 gives read access with read sharing, and opens only a file that already exists.
  if (!file.Open(name, 0x20)) return 0;
  DWORD size = file.GetSize();
  // An empty file and a failed size query both give 0, the same as a missing file.
  if (size == INVALID_FILE_SIZE || size == 0) {
    file.Close();
    return 0;
  }
  std::vector<unsigned char> data(size);
  DWORD got = 0;
  // A failed read counts as zero bytes; the CRC of nothing is 0, so the result is then 0xFFFFFFFF.
  if (!file.Read(data.data(), size, &got)) got = 0;
  file.Close();

  // A short read checksums only what arrived, never the rest of the buffer. zlib's CRC-32 ends with
  // the complement this checksum leaves out.
  return static_cast<uint32_t>(crc32(0L, data.data(), got)) ^ 0xFFFFFFFFu;
}

bool SaveStreamToFile(IStream* stream, DWORD count, const char* name) {
  // The file is created, or truncated, before the stream is looked at.
  HANDLE file = CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  HGLOBAL memory = nullptr;
  void* block = nullptr;
  // The short-circuit keeps GlobalLock from running when the stream has no memory block.
  if (FAILED(GetHGlobalFromStream(stream, &memory)) || !(block = GlobalLock(memory))) {
    CloseHandle(file);
    return false;
  }
  bool ok = false;
  // Never read past the block.
  if (count <= GlobalSize(memory)) {
    DWORD written = 0;
    // A partial write counts as a failure.
    ok = WriteFile(file, block, count, &written, nullptr) && written == count;
  }
  // Once the lock has succeeded, the block is unlocked on every path.
  GlobalUnlock(memory);
  CloseHandle(file);
  return ok;
}

HANDLE OpenDirectoryHandle(const char* path) {
  // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileA open a folder at all, and
  // FILE_FLAG_OVERLAPPED opens the handle for asynchronous use. The wide sharing lets others read,
  // write, rename or delete while the handle is held.
  return CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
}
