// Files, attributes, folder listing and the run-time library's path helpers, on POSIX. Read-only is
// the owner's write bit, and, as on Windows, a read-only file can be neither deleted nor replaced.
// Symbolic links are reported as plain entries (never as folders) so no folder walk follows them.
#pragma once

#include "platform/win32/kernel.h"
#include "platform/win32/types.h"

#include <cstddef>

typedef LONG* PLONG;
typedef int errno_t;

// ---- Attributes ----
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu

// Attributes of the entry itself (a link is not followed).
DWORD GetFileAttributesA(LPCSTR path);
// Only the read-only bit has an effect here.
BOOL SetFileAttributesA(LPCSTR path, DWORD attributes);

// ---- Open files ----
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_FLAG_WRITE_THROUGH 0x80000000u
#define FILE_FLAG_OVERLAPPED 0x40000000u
#define FILE_FLAG_NO_BUFFERING 0x20000000u
#define FILE_FLAG_RANDOM_ACCESS 0x10000000u
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000u
#define FILE_FLAG_BACKUP_SEMANTICS 0x02000000u
#define INVALID_FILE_SIZE 0xFFFFFFFFu
#define INVALID_SET_FILE_POINTER 0xFFFFFFFFu
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2

struct OVERLAPPED;
typedef OVERLAPPED* LPOVERLAPPED;

// Share modes have no POSIX counterpart and are accepted without effect; overlapped I/O is done
// synchronously. A handle is inheritable by child processes only when the attributes ask for it.
// Folders open only with FILE_FLAG_BACKUP_SEMANTICS.
HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES attributes,
                   DWORD disposition, DWORD flagsAndAttributes, HANDLE templateFile);
// overlapped must be null. Reads stop early only at the end of the file.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD count, LPDWORD read, LPOVERLAPPED overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD count, LPDWORD written, LPOVERLAPPED overlapped);
DWORD GetFileSize(HANDLE file, LPDWORD high);
DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD moveMethod);

// ---- Whole files ----
// Writes a temporary file beside the target and renames it over the target, so the target is never
// truncated in place (a library being rewritten under a process that maps it would crash it) and a
// failed copy leaves the old target whole. Mode bits and the modification time travel.
BOOL CopyFileA(LPCSTR existing, LPCSTR newName, BOOL failIfExists);
BOOL DeleteFileA(LPCSTR name);
// Fails with ERROR_ALREADY_EXISTS when the new name exists; a folder is not moved across file systems.
BOOL MoveFileA(LPCSTR existing, LPCSTR newName);

// ---- Folders ----
BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES attributes);
BOOL RemoveDirectoryA(LPCSTR path);

typedef struct _WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
} WIN32_FIND_DATAA, *LPWIN32_FIND_DATAA;

// The listing is a snapshot taken here, "." and ".." first, then by name, so changes to the folder
// during a walk do not disturb it. Wildcards "*" and "?" match without regard to case, and "*.*"
// matches every name, also one without a dot. A missing folder gives ERROR_PATH_NOT_FOUND, no match
// ERROR_FILE_NOT_FOUND. Names longer than MAX_PATH - 1 are left out.
HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data);
// False with ERROR_NO_MORE_FILES after the last entry.
BOOL FindNextFileA(HANDLE search, LPWIN32_FIND_DATAA data);
BOOL FindClose(HANDLE search);

// ---- Run-time library paths ----
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256

// The absolute form of a path, worked out from the text alone: the current folder is put in front
// of a relative path, "." and ".." and repeated separators are folded; links are not resolved and
// the file need not exist. With a null buffer the result is allocated (free it with free()). Null
// when it does not fit.
char* _fullpath(char* absolutePath, const char* relativePath, size_t maxLength);
// Both "/" and "\" separate; a drive is a letter and a colon at the start. Every part that is asked
// for must fit its buffer, else EINVAL or ERANGE and all parts are emptied: a part is never cut.
errno_t _splitpath_s(const char* path, char* drive, size_t driveSize, char* dir, size_t dirSize, char* name,
                     size_t nameSize, char* ext, size_t extSize);
// ERANGE (and an empty buffer) when the path does not fit.
errno_t _makepath_s(char* path, size_t size, const char* drive, const char* dir, const char* name,
                    const char* ext);
// mode 0: exists; 2: writable; 4: readable; 6: both. 0 when granted, else -1.
int _access(const char* path, int mode);
int _mkdir(const char* path);
