/*
 * Maps assigns, written "name:rest", to folders, and expands them for the file helpers, which
 * reach the single instance through lpSingleton. The constructor fills in "home", "temp" and one
 * assign per shell folder, each falling back to an earlier assign. Because setAssign expands its
 * value at once, fallbacks become plain folders, so "home" must be set before "temp", and "temp"
 * before the shell folders. Folder creation, directory checks and deletion accept assign names
 * too.
 */
#include "engine/file/a_fileserver.h"

#include "engine/util/a_log.h"
#include "platform/win32.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>  // Required for: mkdir

namespace {
const char kSeparator = '/';

struct ShellAssign {
  const char* name;
  int folder;
};
const ShellAssign kShellAssigns[] = {
    {"userprof", CSIDL_PROFILE},
    {"userdocs", CSIDL_PERSONAL},
    {"usermusic", CSIDL_MYMUSIC},
    {"uservideo", CSIDL_MYVIDEO},
    {"userdesktop", CSIDL_DESKTOPDIRECTORY},
    {"userstart", CSIDL_STARTMENU},
    {"userprogs", CSIDL_PROGRAMS},
    {"userappdata", CSIDL_APPDATA},
    {"alldocs", CSIDL_COMMON_DOCUMENTS},
    {"allmusic", CSIDL_COMMON_MUSIC},
    {"allvideo", CSIDL_COMMON_VIDEO},
    {"allstart", CSIDL_COMMON_STARTMENU},
    {"allprogs", CSIDL_COMMON_PROGRAMS},
    {"allappdata", CSIDL_COMMON_APPDATA},
};

// Appends one '/' when the name lacks it: "/tmp" becomes "/tmp/", and "" becomes "/".
std::string withSeparator(std::string folder) {
  if (folder.empty() || folder.back() != kSeparator) folder += kSeparator;
  return folder;
}
}  // namespace

aFileServer* aFileServer::lpSingleton = nullptr;

const std::string& getAppDirectory() {
  // Computed once: the module path up to and including its last '/', or empty when it has none.
  static const std::string directory = [] {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string text(path);
    size_t cut = text.find_last_of(kSeparator);
    return cut == std::string::npos ? std::string() : text.substr(0, cut + 1);
  }();
  return directory;
}

aFileServer::aFileServer() {
  // A second instance is logged and still replaces lpSingleton.
  if (lpSingleton != nullptr) writeLogAssert("aFileServer::aFileServer", "Singleton==0", "a_fileserver", 50);
  lpSingleton = this;

  setAssign("home", getAppDirectory());

  char temp[520] = {};
  DWORD length = GetTempPathA(sizeof temp, temp);
  // Zero means failure, and a length at or past the buffer size means the path did not fit.
  if (length == 0 || length >= sizeof temp) {
    setAssign("temp", "home:");
  } else {
    // A root as the temporary folder (the drive root on the original platform) means the program's
    // own folder instead.
    std::string folder = withSeparator(temp);
    setAssign("temp", folder == "/" ? "home:" : folder);
  }

  for (const ShellAssign& shell : kShellAssigns) {
    char folder[520] = {};
    if (SHGetSpecialFolderPathA(nullptr, folder, shell.folder, FALSE)) {
      setAssign(shell.name, withSeparator(folder));
    } else {
      setAssign(shell.name, "temp:");
    }
  }
}

aFileServer::~aFileServer() {
  if (lpSingleton == nullptr) writeLogAssert("aFileServer::~aFileServer", "Singleton", "a_fileserver", 85);
  lpSingleton = nullptr;
}

std::string aFileServer::manglePath(const std::string& path) const {
  size_t colon = path.find(':');
  // A colon at index 0 or 1 (a drive letter, a one-letter name) is never an assign.
  if (colon == std::string::npos || colon < 2) return path;
  auto it = m_assigns.find(path.substr(0, colon));
  if (it == m_assigns.end()) {
    // An unknown assign is logged, and the path is returned unchanged.
    writeLog("aFileServer::manglePath(%s) not valid!", path.c_str());
    return path;
  }
  return it->second + path.substr(colon + 1);
}

void aFileServer::setAssign(const std::string& name, const std::string& value) {
  // manglePath never looks up names shorter than 2, so such an assign could never be used.
  if (name.size() < 2) {
    writeLog("aFileServer::setAssign(%s) less than 2 chars, ignored", name.c_str());
    return;
  }
  // Once set, "home" keeps its first value.
  if (name == "home" && m_assigns.count(name)) {
    writeLog("aFileServer::setAssign(%s) override failed!", name.c_str());
    return;
  }
  // The value is expanded now. A later change to an assign does not reach assigns built from it.
  m_assigns[name] = manglePath(value);
}

const std::string* aFileServer::getAssign(const std::string& name) const {
  auto it = m_assigns.find(name);
  // Points into the map, so a later setAssign of this name changes the string it shows.
  return it == m_assigns.end() ? nullptr : &it->second;
}

bool aFileServer::isDirectory(const std::string& path) const {
  return PathIsDirectoryA(manglePath(path).c_str()) != FALSE;
}

bool aFileServer::makeDir(const std::string& path) const {
  std::string real = manglePath(path);
  // Walk from after the leading separator of an absolute path (a drive such as "C:\" on the original
  // platform), creating each folder on the way.
  size_t start = (!real.empty() && real[0] == kSeparator) ? 1 : 0;
  // For "/a/b/c" the walk makes "/a", "/a/b" and then "/a/b/c". A trailing '/' stops it at the
  // end, because the last folder was already made at that separator.
  if (real.size() <= start) return true;
  for (size_t i = start; i <= real.size(); ++i) {
    bool atEnd = i == real.size();
    if (!atEnd && real[i] != kSeparator) continue;
    if (atEnd && real.back() == kSeparator) break;
    if (i == 0) continue;
    // Other mkdir errors, such as EEXIST for a folder already there, let the walk go on.
    std::string folder = real.substr(0, i);
    // A parent that is missing, or is a file (its own error here), ends the walk.
    if (mkdir(folder.c_str(), 0755) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
      writeLog("aFileServer::makeDir(%s...) failed!", folder.c_str());
      return false;
    }
  }
  return true;
}

bool aFileServer::deleteFile(const std::string& path) const {
  // The log shows the name as given, not the resolved one.
  if (std::remove(manglePath(path).c_str()) != 0) {
    writeLog("aFileServer::deleteFile(%s) failed!", path.c_str());
    return false;
  }
  return true;
}
