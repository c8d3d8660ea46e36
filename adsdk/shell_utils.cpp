/*
 * Shows a folder picker rooted at the computer's drives, preselecting a folder through the
 * callback, and saves shell links through IShellLinkA and IPersistFile.
 */
#include "adsdk/shell_utils.h"

#include <string>

int CALLBACK BrowseFolderCallback(HWND window, UINT message, LPARAM, LPARAM data) {
  // TRUE tells the picker that data is a path string; a null initial folder arrives as 0.
  if (message == BFFM_INITIALIZED && IsWindow(window)) SendMessageA(window, BFFM_SETSELECTIONA, TRUE, data);
  return 0;
}

bool BrowseForFolder(char* path, const char* initialFolder, bool newStyle, const char* title) {
  if (!path) return false;
  LPITEMIDLIST drives = nullptr;
  // On this failure path is left untouched; after it, path is emptied so a cancelled picker leaves
  // it blank.
  if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &drives))) return false;
  path[0] = '\0';
  BROWSEINFOA info{};
  info.hwndOwner = nullptr;
  info.pidlRoot = drives;
  // The picker first writes the item's display name here; SHGetPathFromIDListA then overwrites it
  // with the real path.
  info.pszDisplayName = path;
  info.lpszTitle = title ? title : "Select Directory...";
  info.ulFlags = BIF_RETURNONLYFSDIRS | (newStyle ? BIF_EDITBOX | BIF_NEWDIALOGSTYLE : 0);
  info.lpfn = BrowseFolderCallback;
  info.lParam = reinterpret_cast<LPARAM>(initialFolder);
  LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
  bool found = false;
  if (chosen) {
    found = SHGetPathFromIDListA(chosen, path) != FALSE;
    CoTaskMemFree(chosen);
  }
  CoTaskMemFree(drives);
  return found && path[0] != '\0';
}

bool CreateShortcut(const char* target, const char* linkName, int csidl) {
  // The access check only confirms that target exists.
  if (!target || !linkName || _access(target, 0) != 0) return false;
  LPITEMIDLIST item = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &item))) return false;
  char folder[MAX_PATH];
  bool located = SHGetPathFromIDListA(item, folder) != FALSE;
  CoTaskMemFree(item);
  if (!located) return false;
  std::string linkPath = std::string(folder) + "/" + linkName + ".lnk";
  if (linkPath.size() >= MAX_PATH) return false;

  IShellLinkA* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<LPVOID*>(&link)))) {
    return false;
  }
  // The results of SetPath and Save are not checked, which is why the function can return true
  // without a link.
  link->SetPath(target);
  IPersistFile* file = nullptr;
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    wchar_t wide[MAX_PATH];
    if (MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, wide, MAX_PATH) > 0) file->Save(wide, TRUE);
    file->Release();
  }
  link->Release();
  return true;
}
