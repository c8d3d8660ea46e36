#include "adsdk/folders.h"

#include "platform/win32.h"

#include <cstring>
#include <ctime>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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
  VisitEntries(finder, [&](const std::string& from) {
    if (skipFolders && finder.HasAttributes(FILE_ATTRIBUTE_DIRECTORY)) return;
    std::string name = finder.GetName();
    std::string suffix = appendSuffix ? appendSuffix : "";
    std::string destination = std::string(target) + name + suffix;
    if (_access(destination.c_str(), 0) == 0) {
      std::string stamp = std::to_string(static_cast<long long>(std::time(nullptr)));
      destination = appendSuffix ? std::string(target) + name + "." + stamp + "." + suffix
                                 : std::string(target) + stamp + "." + name;
    }
    // A name that does not fit is skipped, never cut into another name.
    if (destination.size() < MAX_PATH && MoveFileA(from.c_str(), destination.c_str())) ++moved;
  });
  return moved;
}

void ClearReadOnly(const char* path) {
  if (!path) return;
  DWORD attributes = GetFileAttributesA(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    SetFileAttributesA(path, attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  }
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  std::string path = (folder.empty() || folder.back() == '/') ? folder + name : folder + "/" + name;
  return path.size() < MAX_PATH ? path : std::string();
}

bool IsTrustedFolder(const char* path) {
  struct stat st {};
  return path && lstat(path, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 022) == 0;
}

bool IsTrustedFile(const char* path) {
  struct stat st {};
  return path && lstat(path, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid();
}

int CopyFolder(const char* source, const char* target, bool recurse, bool failIfExists) {
  (void)recurse;  // subfolders are always copied
  if (!source || !target) return 0;
  std::string targetFolder = JoinPath(target, "");
  if (targetFolder.empty()) return -2;
  if (_access(target, 0) != 0 && !CreateDirectories(targetFolder.c_str(), true)) return -2;
  std::string pattern = JoinPath(source, "*.*");
  CFileFinder finder;
  if (!IsTrustedFolder(source) || pattern.empty() || !finder.FindFirst(pattern.c_str())) return 0;
  VisitEntries(finder, [&](const std::string& from) {
    std::string to = JoinPath(target, finder.GetName());
    if (to.empty()) return;
    if (finder.HasAttributes(FILE_ATTRIBUTE_DIRECTORY)) {
      CopyFolder(from.c_str(), to.c_str(), true, failIfExists);
    } else if (IsTrustedFile(from.c_str())) {
      bool existed = GetFileAttributesA(to.c_str()) != INVALID_FILE_ATTRIBUTES;
      // The target is replaced in one step, never deleted first.
      if (existed) ClearReadOnly(to.c_str());
      CopyFileA(from.c_str(), to.c_str(), failIfExists && !existed);
    }
  });
  return 1;
}

int DeleteFolder(const char* folder, bool withSubfolders) {
  // A link is never a folder here, so a link to one is not walked.
  DWORD attributes = GetFileAttributesA(folder);
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return 0;
  std::string pattern = JoinPath(folder, "*.*");
  CFileFinder finder;
  if (pattern.empty() || !finder.FindFirst(pattern.c_str())) return 0;
  VisitEntries(finder, [&](const std::string& path) {
    if (finder.HasAttributes(FILE_ATTRIBUTE_DIRECTORY)) {
      if (withSubfolders) DeleteFolder(path.c_str(), true);
    } else {
      ClearReadOnly(path.c_str());
      DeleteFileA(path.c_str());
    }
  });
  finder.Close();
  return RemoveDirectoryA(folder) ? 1 : 0;
}
