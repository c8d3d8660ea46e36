// The program's folder, the temporary folder and the shell's special folders on XDG.
#include "platform/win32/shell.h"
#include "platform/win32/error.h"
#include "platform/win32/internal.h"

#include <cstring>
#include <fstream>
#include <sys/stat.h>  // Required for: stat, mkdir
#include <unistd.h>    // Required for: readlink

DWORD GetModuleFileNameA(HMODULE module, LPSTR filename, DWORD size) {
  if (!filename || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (module) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    filename[0] = '\0';
    return 0;
  }
  char path[4096];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length < 0) {
    qpSetLastErrorFromErrno();
    filename[0] = '\0';
    return 0;
  }
  path[length] = '\0';
  // As on Windows: a name that does not fit is cut, terminated, and reported as too long.
  if (static_cast<DWORD>(length) >= size) {
    std::memcpy(filename, path, size - 1);
    filename[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(filename, path, static_cast<size_t>(length) + 1);
  return static_cast<DWORD>(length);
}

DWORD GetTempPathA(DWORD bufferLength, LPSTR buffer) {
  std::string path = qpEnv("TMPDIR");
  if (path.empty() || path[0] != '/') path = "/tmp";
  if (path.back() != '/') path += '/';
  if (!buffer || path.size() + 1 > bufferLength) return static_cast<DWORD>(path.size() + 1);
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return static_cast<DWORD>(path.size());
}

namespace {
std::string homeFolder() {
  std::string home = qpEnv("HOME");
  return (!home.empty() && home[0] == '/') ? home : std::string();
}

std::string dataHome() {
  std::string data = qpEnv("XDG_DATA_HOME");
  if (!data.empty() && data[0] == '/') return data;
  std::string home = homeFolder();
  return home.empty() ? std::string() : home + "/.local/share";
}

// An XDG user directory: the environment, then user-dirs.dirs, then $HOME/<fallback>.
std::string userDirectory(const char* key, const char* fallback) {
  std::string home = homeFolder();
  if (home.empty()) return std::string();
  std::string config = qpEnv("XDG_CONFIG_HOME");
  if (config.empty() || config[0] != '/') config = home + "/.config";
  std::ifstream in(config + "/user-dirs.dirs");
  std::string line;
  std::string prefix = std::string(key) + "=\"";
  while (std::getline(in, line)) {
    if (line.compare(0, prefix.size(), prefix) != 0) continue;
    size_t end = line.rfind('"');
    if (end == std::string::npos || end < prefix.size()) break;
    std::string value = line.substr(prefix.size(), end - prefix.size());
    if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
    if (!value.empty() && value[0] == '/') return value;
    break;
  }
  return home + "/" + fallback;
}

std::string specialFolder(int csidl) {
  switch (csidl & 0xFF) {
    case CSIDL_PROFILE: return homeFolder();
    case CSIDL_PERSONAL:
    case CSIDL_COMMON_DOCUMENTS: return userDirectory("XDG_DOCUMENTS_DIR", "Documents");
    case CSIDL_MYMUSIC:
    case CSIDL_COMMON_MUSIC: return userDirectory("XDG_MUSIC_DIR", "Music");
    case CSIDL_MYVIDEO:
    case CSIDL_COMMON_VIDEO: return userDirectory("XDG_VIDEOS_DIR", "Videos");
    case CSIDL_DESKTOPDIRECTORY: return userDirectory("XDG_DESKTOP_DIR", "Desktop");
    case CSIDL_STARTMENU:
    case CSIDL_PROGRAMS:
    case CSIDL_COMMON_STARTMENU:
    case CSIDL_COMMON_PROGRAMS: {
      std::string data = dataHome();
      return data.empty() ? data : data + "/applications";
    }
    case CSIDL_APPDATA:
    case CSIDL_COMMON_APPDATA: return dataHome();
    default: return std::string();
  }
}
}  // namespace

BOOL SHGetSpecialFolderPathA(HWND, LPSTR path, int csidl, BOOL create) {
  std::string folder = specialFolder(csidl);
  if (folder.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  if (create || (csidl & CSIDL_FLAG_CREATE)) mkdir(folder.c_str(), 0755);
  if (!qpCopyString(path, MAX_PATH, folder)) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return FALSE;
  }
  return TRUE;
}

BOOL PathIsDirectoryA(LPCSTR path) {
  if (!path) return FALSE;
  struct stat st {};
  return stat(path, &st) == 0 && S_ISDIR(st.st_mode) ? TRUE : FALSE;
}
