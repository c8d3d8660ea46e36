// Process-wide system services: error mode, the unhandled-exception filter (signals here), and the
// system information the engine logs at start-up, answered with what Linux knows.
#pragma once

#include "platform/win32/types.h"

// ---- Error mode and the crash filter ----
#define SEM_FAILCRITICALERRORS 0x0001
#define SEM_NOGPFAULTERRORBOX 0x0002
#define SEM_NOOPENFILEERRORBOX 0x8000
UINT SetErrorMode(UINT mode);

#define EXCEPTION_EXECUTE_HANDLER 1
#define EXCEPTION_CONTINUE_SEARCH 0
#define EXCEPTION_CONTINUE_EXECUTION (-1)

#define EXCEPTION_ACCESS_VIOLATION 0xC0000005u
#define EXCEPTION_ILLEGAL_INSTRUCTION 0xC000001Du
#define EXCEPTION_INT_DIVIDE_BY_ZERO 0xC0000094u
#define EXCEPTION_IN_PAGE_ERROR 0xC0000006u
#define EXCEPTION_NONCONTINUABLE_EXCEPTION 0xC0000025u
#define EXCEPTION_STACK_OVERFLOW 0xC00000FDu

typedef struct _EXCEPTION_RECORD {
  DWORD ExceptionCode;    // one of the EXCEPTION_ codes above, from the signal
  DWORD ExceptionFlags;
  void* ExceptionAddress; // the faulting address the signal reports
  int Signal;             // the POSIX signal number behind the record
} EXCEPTION_RECORD, *PEXCEPTION_RECORD;

typedef struct _CONTEXT CONTEXT, *PCONTEXT;  // the signal's ucontext_t, opaque here

typedef struct _EXCEPTION_POINTERS {
  PEXCEPTION_RECORD ExceptionRecord;
  PCONTEXT ContextRecord;
} EXCEPTION_POINTERS, *PEXCEPTION_POINTERS, *LPEXCEPTION_POINTERS;

typedef LONG(WINAPI* LPTOP_LEVEL_EXCEPTION_FILTER)(PEXCEPTION_POINTERS info);
// Installs handlers for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT on an alternate stack; the
// filter runs on the faulting thread, then the signal's default action ends the process.
LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter);

// ---- Version ----
#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2
// Our own platform id: the record describes the running POSIX kernel (szCSDVersion holds
// "<sysname> <release> <machine>").
#define VER_PLATFORM_POSIX 0x504F

#define VER_NT_WORKSTATION 1
#define VER_NT_DOMAIN_CONTROLLER 2
#define VER_NT_SERVER 3

#define VER_SUITE_ENTERPRISE 0x0002
#define VER_SUITE_DATACENTER 0x0080
#define VER_SUITE_PERSONAL 0x0200
#define VER_SUITE_BLADE 0x0400

typedef struct _OSVERSIONINFOA {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  CHAR szCSDVersion[128];
} OSVERSIONINFOA, *LPOSVERSIONINFOA;

typedef struct _OSVERSIONINFOEXA {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  CHAR szCSDVersion[128];
  WORD wServicePackMajor;
  WORD wServicePackMinor;
  WORD wSuiteMask;
  BYTE wProductType;
  BYTE wReserved;
} OSVERSIONINFOEXA;

// Accepts either record; dwOSVersionInfoSize says which.
BOOL GetVersionExA(LPOSVERSIONINFOA info);

// ---- Names ----
#define MAX_COMPUTERNAME_LENGTH 15
// size: in, the buffer's size; out, the name's length. Fails with ERROR_BUFFER_OVERFLOW semantics
// (ERROR_INSUFFICIENT_BUFFER here) when the name does not fit.
BOOL GetComputerNameA(LPSTR buffer, LPDWORD size);
BOOL GetUserNameA(LPSTR buffer, LPDWORD size);

// ---- Memory ----
// Byte counts. Unlike the 32-bit original they are not clamped at 4 GiB.
typedef struct _MEMORYSTATUS {
  DWORD dwLength;
  DWORD dwMemoryLoad;
  uint64_t dwTotalPhys;
  uint64_t dwAvailPhys;
  uint64_t dwTotalPageFile;
  uint64_t dwAvailPageFile;
  uint64_t dwTotalVirtual;
  uint64_t dwAvailVirtual;
} MEMORYSTATUS, *LPMEMORYSTATUS;
void GlobalMemoryStatus(LPMEMORYSTATUS status);

// ---- Drives ----
// Linux has no drive letters: C: stands for the root file system ("/").
#define DRIVE_UNKNOWN 0
#define DRIVE_NO_ROOT_DIR 1
#define DRIVE_REMOVABLE 2
#define DRIVE_FIXED 3
#define DRIVE_REMOTE 4
#define DRIVE_CDROM 5
#define DRIVE_RAMDISK 6

DWORD GetLogicalDrives();
UINT GetDriveTypeA(LPCSTR rootPath);
BOOL GetVolumeInformationA(LPCSTR rootPath, LPSTR volumeName, DWORD volumeNameSize, LPDWORD serialNumber,
                           LPDWORD maxComponentLength, LPDWORD fileSystemFlags, LPSTR fileSystemName,
                           DWORD fileSystemNameSize);
BOOL GetDiskFreeSpaceExA(LPCSTR directory, ULARGE_INTEGER* freeBytesAvailableToCaller, ULARGE_INTEGER* totalBytes,
                         ULARGE_INTEGER* totalFreeBytes);
