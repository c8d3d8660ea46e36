/*
 * Provides folder helpers at two levels. CreateDirectories, MoveFolderFiles and ClearReadOnly call
 * the CRT and Win32 directly, and MoveFolderFiles lists entries with CFileFinder.
 * CopyFolderObserved and DeleteFolder hand the file work to the install functions, which walk
 * paths without following links. CopyFolderObserved first asks MayInstallFrom whether the source
 * chain passes the install rule. It then visits the entries, recursing into folders and installing
 * files one by one, and reports each outcome to the observer.
 */
#include "adsdk/folders.h"

#include "platform/win32.h"

#include <cstring>
#include <ctime>
#include <string>

bool CreateDirectories(const char* path, bool walk) {
  if (!path) return false;
  if (!walk) return _mkdir(path) == 0;
  size_t length = std::strlen(path);
  size_t at = 0;
  // Each pass makes the text before the next "/". So "a/b/c/" makes "a", then "a/b", then "a/b/c",
  // while "a/b/c" without the last slash stops after "a/b".
  while (at < length) {
    const char* separator = std::strchr(path + at, '/');
    if (!separator) break;
    size_t end = static_cast<size_t>(separator - path);
    // The text before a leading "/" is empty: the root exists, there is nothing to make.
    if (end > 0) {
      if (end >= MAX_PATH) return false;
      std::string prefix(path, end);
      // The nested call has walk false, so it makes just this one folder; a prefix that already
      // exists is passed over.
      if (_access(prefix.c_str(), 0) != 0 && !CreateDirectories(prefix.c_str(), false)) {
        DWORD attributes = GetFileAttributesA(prefix.c_str());
        // When making the folder failed but a folder now stands there, the walk goes on.
        bool madeMeanwhile = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        if (!madeMeanwhile) return false;
      }
    }
    at = end + 1;
    while (at < length && (path[at] == '/' || path[at] == ' ')) ++at;
  }
  return true;
}

int MoveFolderFiles(const char* source, const char* target, const char* nameSuffix, const char* appendSuffix,
                    bool skipFolders) {
  // Null arguments also give -1.
  if (!source || !target || _access(source, 0) != 0) return -1;
  if (_access(target, 0) != 0 && !CreateDirectories(target, true)) return -2;
  std::string pattern = nameSuffix ? std::string(source) + "*" + nameSuffix : std::string(source) + "*.*";
  CFileFinder finder;
  if (!finder.FindFirst(pattern.c_str())) return 0;
  int moved = 0;
  VisitEntries(finder, [&](const std::string& from) {
    // Unless skipFolders is set, a folder entry is moved with MoveFileA like a file.
    if (skipFolders && finder.HasAttributes(FILE_ATTRIBUTE_DIRECTORY)) return;
    std::string name = finder.GetName();
    std::string suffix = appendSuffix ? appendSuffix : "";
    std::string destination = std::string(target) + name + suffix;
    // With time T, a taken "a.txtold" (appendSuffix "old") becomes "a.txt.T.old", and a taken
    // "a.txt" without a suffix becomes "T.a.txt". The stamped name is not checked again.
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
    // Only the read-only bit changes; the other attributes are written back as they were read.
    SetFileAttributesA(path, attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  }
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  // "a" plus "b" and "a/" plus "b" both give "a/b", and an empty folder gives "b". Joining with ""
  // adds the trailing "/" that CreateDirectories needs in order to make the last folder.
  std::string path = (folder.empty() || folder.back() == '/') ? folder + name : folder + "/" + name;
  return path.size() < MAX_PATH ? path : std::string();
}

int CopyFolderObserved(const char* source, const char* target, const InstallObserver& observe, bool* allInstalled) {
  bool ignored = true;
  // A null flag is pointed at a local, so the writes below need no null test.
  if (!allInstalled) allInstalled = &ignored;
  if (!source || !target) return 0;
  std::string targetFolder = JoinPath(target, "");
  if (targetFolder.empty() || (_access(target, 0) != 0 && !CreateDirectories(targetFolder.c_str(), true))) {
    *allInstalled = false;
    return -2;
  }
  std::string why;
  // A refused source is reported once, with the two folders as paths; nothing is copied, and
  // *allInstalled is left as it was.
  if (!zeq::MayInstallFrom(source, target, &why)) {
    zeq::InstallResult refusal;
    refusal.status = zeq::InstallResult::kRefused;
    refusal.why = why;
    if (observe) observe(source, target, refusal);
    return 0;
  }
  std::string pattern = JoinPath(source, "*.*");
  CFileFinder finder;
  if (pattern.empty() || !finder.FindFirst(pattern.c_str())) {
    *allInstalled = false;
    return 0;
  }
  VisitEntries(finder, [&](const std::string& from) {
    std::string to = JoinPath(target, finder.GetName());
    if (to.empty()) {
      *allInstalled = false;
    } else if (finder.HasAttributes(FILE_ATTRIBUTE_DIRECTORY)) {
      // The subfolder shares the observer and the flag, and its return value is not used, so its
      // failures show only through those two.
      CopyFolderObserved(from.c_str(), to.c_str(), observe, allInstalled);
    } else {
      // With failIfExists false, a file already in place is replaced by the final rename.
      zeq::InstallResult result = zeq::InstallFile(from, to, false);
      if (observe) observe(from, to, result);
      // A refused file leaves the flag alone; a missing, blocked or failed one clears it.
      if (result.status != zeq::InstallResult::kInstalled && result.status != zeq::InstallResult::kRefused) {
        *allInstalled = false;
      }
    }
  });
  return 1;
}

int CopyFolder(const char* source, const char* target, bool recurse, bool failIfExists) {
  (void)recurse;       // subfolders are always copied
  (void)failIfExists;  // a file in place is replaced in one step, so it never makes a copy fail
  return CopyFolderObserved(source, target, InstallObserver(), nullptr);
}

int DeleteFolder(const char* folder, bool withSubfolders) {
  if (!folder) return 0;
  std::string path = folder;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  size_t cut = path.rfind('/');
  std::string parent = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
  return zeq::RemoveFolderBelow(parent, path, withSubfolders);
}
