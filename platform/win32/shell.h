// Folders: the program's own, the temporary folder and the shell's special folders (mapped to the
// XDG folders), the folder test of the light-weight shell utilities, and opening an address with
// the desktop's opener.
#pragma once

#include "platform/win32/types.h"

// Module file name of the running program (readlink of /proc/self/exe); other modules are not known.
DWORD GetModuleFileNameA(HMODULE module, LPSTR filename, DWORD size);
// $TMPDIR, else "/tmp/", always ending with "/". Returns the length, or the size needed when the
// buffer is too small.
DWORD GetTempPathA(DWORD bufferLength, LPSTR buffer);

#define CSIDL_DESKTOP 0x0000
#define CSIDL_PROGRAMS 0x0002
#define CSIDL_PERSONAL 0x0005
#define CSIDL_STARTUP 0x0007
#define CSIDL_STARTMENU 0x000B
#define CSIDL_MYMUSIC 0x000D
#define CSIDL_MYVIDEO 0x000E
#define CSIDL_DESKTOPDIRECTORY 0x0010
#define CSIDL_DRIVES 0x0011
#define CSIDL_COMMON_STARTMENU 0x0016
#define CSIDL_COMMON_PROGRAMS 0x0017
#define CSIDL_APPDATA 0x001A
#define CSIDL_LOCAL_APPDATA 0x001C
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

// ---- Shell item lists ----
// An item list names one folder of the shell; the drives folder (CSIDL_DRIVES) has no file-system
// path. Free item lists with CoTaskMemFree.
struct QpItemIdList;
typedef QpItemIdList ITEMIDLIST;
typedef ITEMIDLIST* LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;

HRESULT SHGetSpecialFolderLocation(HWND owner, int csidl, LPITEMIDLIST* item);
// path: at least MAX_PATH bytes. FALSE for an item without a file-system path.
BOOL SHGetPathFromIDListA(LPCITEMIDLIST item, LPSTR path);

// ---- Folder picker ----
typedef int(CALLBACK* BFFCALLBACK)(HWND window, UINT message, LPARAM parameter, LPARAM data);

#define BIF_RETURNONLYFSDIRS 0x0001
#define BIF_EDITBOX 0x0010
#define BIF_NEWDIALOGSTYLE 0x0040
#define BFFM_INITIALIZED 1
#define BFFM_SETSELECTIONA 0x0466  // WM_USER + 102: wParam TRUE, lParam the folder's path

typedef struct _browseinfoA {
  HWND hwndOwner;
  LPCITEMIDLIST pidlRoot;
  LPSTR pszDisplayName;  // MAX_PATH bytes: the chosen folder's name
  LPCSTR lpszTitle;
  UINT ulFlags;
  BFFCALLBACK lpfn;
  LPARAM lParam;
  int iImage;
} BROWSEINFOA, *LPBROWSEINFOA;

// The picker is zenity, started without a shell, when a display exists; without one the answer is
// that of a cancelled dialog (null). The callback gets BFFM_INITIALIZED with a dialog window that
// accepts BFFM_SETSELECTIONA through SendMessageA to choose the folder it opens on.
LPITEMIDLIST SHBrowseForFolderA(LPBROWSEINFOA info);

// ---- Opening documents and addresses ----
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_NOASSOC 31

// The verb "open" (or null) hands the file or address to the desktop's opener, xdg-open, started
// with an argument vector (never through a shell) and not waited for; parameters, folder and the
// show command are not used. Above 32 when the opener was started; otherwise ERROR_FILE_NOT_FOUND
// for an empty name or one that starts with '-' (the opener would read it as an option), and
// SE_ERR_NOASSOC for another verb, without a display, or when xdg-open could not be started.
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT showCommand);
