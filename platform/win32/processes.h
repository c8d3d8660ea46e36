// Process snapshots and ending processes, read from /proc. A process's executable name is the last
// part of its executable's path (its command name when that cannot be read); processes that have
// ended but were not yet reaped (zombies) are not listed.
#pragma once

#include "platform/win32/types.h"

#define TH32CS_SNAPPROCESS 0x00000002
#define PROCESS_TERMINATE 0x0001
#define PROCESS_VM_READ 0x0010
#define PROCESS_QUERY_INFORMATION 0x0400
#define PROCESS_ALL_ACCESS 0x001FFFFF

typedef struct tagPROCESSENTRY32 {
  DWORD dwSize;
  DWORD cntUsage;
  DWORD th32ProcessID;
  ULONG_PTR th32DefaultHeapID;
  DWORD th32ModuleID;
  DWORD cntThreads;
  DWORD th32ParentProcessID;
  LONG pcPriClassBase;
  DWORD dwFlags;
  CHAR szExeFile[MAX_PATH];
} PROCESSENTRY32, *LPPROCESSENTRY32;

// Only TH32CS_SNAPPROCESS; INVALID_HANDLE_VALUE when /proc cannot be read.
HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD processId);
// entry->dwSize must be sizeof(PROCESSENTRY32). False with ERROR_NO_MORE_FILES at the end.
BOOL Process32First(HANDLE snapshot, LPPROCESSENTRY32 entry);
BOOL Process32Next(HANDLE snapshot, LPPROCESSENTRY32 entry);
// Only processes of the calling user can be opened (ERROR_ACCESS_DENIED otherwise), whatever
// privileges the caller has: nothing here ends another user's process.
HANDLE OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId);
// Ends the process at once (SIGKILL); the exit code cannot be imposed.
BOOL TerminateProcess(HANDLE process, UINT exitCode);
