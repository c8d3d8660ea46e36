// Shared libraries. A name ending in ".dll" stands for "lib<name>.so" (then "<name>.so") in the same
// folder; a bare name is looked for in the program's folder first. Missing dependencies fail the
// load, as on Windows.
#pragma once

#include "platform/win32/types.h"

typedef INT_PTR (*FARPROC)();

// Null on failure with ERROR_MOD_NOT_FOUND (no such file, or a dependency is missing) or
// ERROR_BAD_EXE_FORMAT (not a shared library for this machine). Loading a library already loaded
// gives the same handle and counts one more reference.
HMODULE LoadLibraryA(LPCSTR name);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// Drops one reference; the library is unloaded with the last.
BOOL FreeLibrary(HMODULE module);
