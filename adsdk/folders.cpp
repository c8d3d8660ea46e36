#include "adsdk/folders.h"
#include "adsdk/file_finder.h"

#include "platform/win32.h"

#include <cstring>
#include <ctime>
#include <string>

bool CreateDirectories(const char* path, bool walk) {
  if (!path) return false;
  if (!walk) return _mkdir(path) == 0;
  size_t length = std::strlen(path);
  size_t at = 0;
  while (at < length) {
    const char* separator = std::strchr(path + at, '/');
    if (!separator) break;
    size_t end = static_cast<size_t>(separator - path);
    // The text before a leading "/" is empty: the root exists, there is nothing to make.
    if (end > 0) {
      if (end >= MAX_PATH) return false;
      std::string prefix(path, end);
      if (_access(prefix.c_str(), 0) != 0 && !CreateDirectories(prefix.c_str(), false)) return false;
    }
    at = end + 1;
    while (at < length && (path[at] == '/' || path[at] == ' ')) ++at;
  }
  return true;
}

int MoveFolderFiles(const char* source, const char* target, const char* nameSuffix, const char* appendSuffix,
                    bool skipFolders) {
  if (!source || !target || _access(source, 0) != 0) return -1;
  if (_access(target, 0) != 0 && !CreateDirectories(target, true)) return -2;
  std::string pattern = nameSuffix ? std::string(source) + "*" + nameSuffix : std::string(source) + "*.*";
  CFileFinder finder;
  if (!finder.FindFirst(pattern.c_str())) return 0;
  int moved = 0;
  bool more = true;
  while (more) {
    more = finder.FindNext();
    if (finder.IsDotEntry()) continue;
    if (skipFolders && finder.HasAttributes(FILE_ATTRIBUTE_DIRECTORY)) continue;
    std::string name = finder.GetName();
    std::string suffix = appendSuffix ? appendSuffix : "";
    std::string destination = std::string(target) + name + suffix;
    if (_access(destination.c_str(), 0) == 0) {
      std::string stamp = std::to_string(static_cast<long long>(std::time(nullptr)));
      destination = appendSuffix ? std::string(target) + name + "." + stamp + "." + suffix
                                 : std::string(target) + stamp + "." + name;
    }
    std::string from = finder.GetPath();
    // A name that does not fit is skipped, never cut into another name.
    if (from.empty() || destination.size() >= MAX_PATH) continue;
    if (MoveFileA(from.c_str(), destination.c_str())) ++moved;
  }
  return moved;
}

void ClearReadOnly(const char* path) {
  if (!path) return;
  DWORD attributes = GetFileAttributesA(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    SetFileAttributesA(path, attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  }
}
