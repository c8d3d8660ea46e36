// DbgHelp stand-in: MiniDumpWriteDump writes our own text crash report (not a Windows minidump)
// into the file the caller opened: the signal, the fault and instruction addresses, the process
// and thread, a backtrace and the executable mappings of the process. It runs from a crash
// filter, so it uses only async-signal-safe calls and no memory it did not have before.
#pragma once

#include "platform/win32.h"

typedef enum _MINIDUMP_TYPE { MiniDumpNormal = 0 } MINIDUMP_TYPE;

typedef struct _MINIDUMP_EXCEPTION_INFORMATION {
  DWORD ThreadId;
  PEXCEPTION_POINTERS ExceptionPointers;
  BOOL ClientPointers;
} MINIDUMP_EXCEPTION_INFORMATION, *PMINIDUMP_EXCEPTION_INFORMATION;

// No user streams or callbacks are written; pass null.
typedef struct _MINIDUMP_USER_STREAM_INFORMATION MINIDUMP_USER_STREAM_INFORMATION,
    *PMINIDUMP_USER_STREAM_INFORMATION;
typedef struct _MINIDUMP_CALLBACK_INFORMATION MINIDUMP_CALLBACK_INFORMATION, *PMINIDUMP_CALLBACK_INFORMATION;

// process must be this process (its handle or the pseudo-handle) and file a file opened for
// writing; exception may be null (a report without a fault). FALSE with ERROR_INVALID_HANDLE or
// ERROR_INVALID_PARAMETER otherwise, or with the write's error.
BOOL MiniDumpWriteDump(HANDLE process, DWORD processId, HANDLE file, MINIDUMP_TYPE type,
                       PMINIDUMP_EXCEPTION_INFORMATION exception, PMINIDUMP_USER_STREAM_INFORMATION userStreams,
                       PMINIDUMP_CALLBACK_INFORMATION callback);
