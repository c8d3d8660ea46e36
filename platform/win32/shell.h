// Folders: the program's own, the temporary folder and the shell's special folders (mapped to the
// XDG folders), and the folder test of the light-weight shell utilities.
#pragma once

#include "platform/win32/types.h"

// Module file name of the running program (readlink of /proc/self/exe) or of a loaded module.
DWORD GetModuleFileNameA(HMODULE module, LPSTR filename, DWORD size);
// $TMPDIR, else "/tmp/", always ending with "/". Returns the length, or the size needed when the
// buffer is too small.
DWORD GetTempPathA(DWORD bufferLength, LPSTR buffer);

#define CSIDL_PROGRAMS 0x0002
#define CSIDL_PERSONAL 0x0005
#define CSIDL_STARTMENU 0x000B
#define CSIDL_MYMUSIC 0x000D
#define CSIDL_MYVIDEO 0x000E
#define CSIDL_DESKTOPDIRECTORY 0x0010
#define CSIDL_COMMON_STARTMENU 0x0016
#define CSIDL_COMMON_PROGRAMS 0x0017
#define CSIDL_APPDATA 0x001A
#define CSIDL_COMMON_APPDATA 0x0023
#define CSIDL_PROFILE 0x0028
#define CSIDL_COMMON_DOCUMENTS 0x002E
#define CSIDL_COMMON_MUSIC 0x0035
#define CSIDL_COMMON_VIDEO 0x0037
#define CSIDL_FLAG_CREATE 0x8000

// Fills path (at least MAX_PATH bytes) without a trailing "/". User folders follow XDG ($HOME,
// the XDG user directories, $XDG_DATA_HOME); common folders map to their per-user equivalent.
BOOL SHGetSpecialFolderPathA(HWND owner, LPSTR path, int csidl, BOOL create);

BOOL PathIsDirectoryA(LPCSTR path);
