// The shell's folder picker and shortcuts. Neither initialises COM: the calling thread has done so.
#pragma once

#include "platform/win32.h"

// True when the user chose a folder with a file-system path; it is then in path (MAX_PATH bytes).
// The picker opens on initialFolder and shows title, or "Select Directory..." when none is given.
bool BrowseForFolder(char* path, const char* initialFolder, bool newStyle, const char* title);
// Selects the initial folder (data) once the picker is ready; 0 for every message.
int CALLBACK BrowseFolderCallback(HWND window, UINT message, LPARAM parameter, LPARAM data);

// Makes "<folder>/<linkName>.lnk" in the special folder csidl, opening target. False when the
// target does not exist or the folder is unknown; true also when the link could not be saved.
bool CreateShortcut(const char* target, const char* linkName, int csidl);
