// The init step before the implementation library is used: bring a downloaded update into place,
// load the library, hold the instance lock, bind the entries, and restore the previous files from
// the backups when an update left the library incomplete.
#include "adsdk/zeq_shell.h"
#include "adsdk/folders.h"
#include "adsdk/processes.h"
#include "adsdk/version_info.h"

#include "platform/crt.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {
const char kInitLog[] = "ZeqGameSDK.log";
const char kMutexBase[] = "Zorvane_2.0ZeqCommonUsing_InstanceMutex";
const char kUpdater[] = "Uplatch.exe";
const char kStep[] = "CZeqShellDLL::OnBeforeInit";
const char kCopyStep[] = "CZeqShellDLL::CopyUpdatePath";
const int kKillRounds = 60;
// "Already exists" sends the init back; a lock that keeps changing hands must not loop forever.
const int kMaxStarts = 3;
const int kStartOver = 2;

const char kBoxTitle[] = "警告";
const char kRestoreBox[] =
    "恢复广告组件失败！请到游戏开发商的网站重新下载并安装本游戏。给您带来的不便，我们深表歉意。";
const char kUpgradeBox[] =
    "升级广告组件失败！请到游戏开发商的网站重新下载并安装本游戏。给您带来的不便，我们深表歉意。";

void showBox(const char* text) { MessageBoxA(nullptr, text, kBoxTitle, MB_OK | MB_ICONERROR); }

bool exists(const std::string& path) { return !path.empty() && _access(path.c_str(), 0) == 0; }
}  // namespace

void CZeqShellDLL::LogLine(const char* format, ...) {
  if (!m_logger) return;
  char text[4096];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  m_logger->Log(8, "%s", text);
}

int CZeqShellDLL::Fail() {
  delete m_logger;
  m_logger = nullptr;
  return 0;
}

int CZeqShellDLL::OnBeforeInit(const char* libraryName) {
  for (int start = 0; start < kMaxStarts; ++start) {
    int result = InitStep(libraryName);
    if (result != kStartOver) return result;
    // Starting over loads the library again: the module held now is let go first.
    UnloadLibrary();
  }
  return Fail();
}

int CZeqShellDLL::TakeInstanceMutex(const char* mutexName, DWORD* error) {
  HANDLE mutex = CreateMutexA(nullptr, FALSE, mutexName);
  *error = GetLastError();
  if (mutex && *error != ERROR_ALREADY_EXISTS) {
    m_instanceMutex = mutex;
    return 1;
  }
  if (mutex) {
    CloseHandle(mutex);
    return 2;
  }
  return 0;
}

int CZeqShellDLL::InitStep(const char* libraryName) {
  std::string folder, download;
  if (!libraryName || !GetModuleFolder(&folder) || !GetDownloadPath(&download)) return Fail();
  std::string library = JoinPath(folder, libraryName);
  std::string logPath = JoinPath(folder, kInitLog);
  if (library.empty() || logPath.empty()) return Fail();

  delete m_logger;
  m_logger = new CShellLogger(logPath.c_str());
  m_logger->SetSizeLimit(true, 0);
  char mutexName[MAX_PATH];
  MakeInstanceMutexName(mutexName, kMutexBase);

  // The instance check takes the mutex in the same step, so two processes of one host never both
  // find it free and update at once. A mutex this object holds from an earlier init counts as in
  // use, as another process's does.
  bool inUse = m_instanceMutex != nullptr;
  bool takenNow = false;
  DWORD error = 0;
  if (!inUse) {
    int taken = TakeInstanceMutex(mutexName, &error);
    inUse = taken == 2;
    takenNow = taken == 1;
  }
  m_logger->Log(1, "%s RUNNING : OpenMutex (%s) ...%d!", kStep, mutexName, inUse ? 1 : 0);
  bool applied = false;
  if (inUse) {
    LogLine("SDK Start : Can not update SDK for already in using!");
  } else if (takenNow) {
    LogLine("SDK Start: Prepare for Updating...");
    applied = ApplyUpdate(library, folder);
  }

  // Until the library is loaded this init holds no lock of its own: a failure lets it go.
  if (!exists(library)) {
    LogLine("SDK Start: Failed for file %s is not existed!", library.c_str());
    if (takenNow) CloseInstanceMutex();
    return Fail();
  }
  UnloadLibrary();
  if (!m_library.Load(library.c_str())) {
    LogLine("SDK Start: Failed for LoadLibrary %s failure: %d!", library.c_str(), static_cast<int>(GetLastError()));
    if (takenNow) CloseInstanceMutex();
    return Fail();
  }
  if (!inUse) {
    if (!takenNow) {
      int taken = TakeInstanceMutex(mutexName, &error);
      if (taken == 2) return kStartOver;
      if (taken == 0) {
        LogLine("%s FAILED : CreateMutex Error: %d!", kStep, static_cast<int>(error));
        return Fail();
      }
    }
    LogLine("%s RUNNING : CreateMutex %s OK!", kStep, mutexName);
  }

  LoadFunctions();
  if (!CheckFunctions()) {
    char missing[MAX_PATH];
    GetMissingFunctions(missing, sizeof missing);
    UnloadLibrary();
    // A restore keeps the lock while it copies; otherwise it goes now.
    if (!applied) CloseInstanceMutex();
    LogLine("SDK Start: Failed for functions exported of SDK changed!");
    if (!applied) {
      LogLine("SDK Restore: Failed for no valid backups, %s!", missing);
      showBox(kRestoreBox);
      return Fail();
    }
    int restored = Restore(library, folder, inUse, mutexName);
    if (restored != 1) return restored;
  }
  LogLine("SDK Start: DONE!");
  delete m_logger;
  m_logger = nullptr;
  return 1;
}

bool CZeqShellDLL::ApplyUpdate(const std::string& library, const std::string& folder) {
  std::string root, download;
  if (!GetUpdateRoot(&root) || !GetDownloadPath(&download)) return false;
  std::string unzipped = JoinPath(download, "Unzipped/");
  if (!exists(download) || unzipped.empty()) return false;
  std::string source = exists(unzipped) ? unzipped : download;
  std::string offered = JoinPath(source, library.substr(folder.size()));  // the library's own name
  // Only regular files of this user, in folders nobody else may write to, are installed: anyone
  // who could plant a "newer" library there would run code in every host.
  std::string numbered = download.substr(0, download.rfind('/', download.size() - 2) + 1);
  if (!IsTrustedFolder(root.c_str()) || !IsTrustedFolder(numbered.c_str()) || !IsTrustedFolder(download.c_str()) ||
      !IsTrustedFolder(source.c_str()) || !IsTrustedFile(offered.c_str())) {
    return false;
  }
  uint32_t installed = exists(library) ? GetProductVersionLS(library.c_str(), nullptr, nullptr) : 0;
  if (GetProductVersionLS(offered.c_str(), nullptr, nullptr) <= installed) return false;

  for (int round = 0; round < kKillRounds && CountProcessesByName(kUpdater) > 0; ++round) {
    KillProcessByName(kUpdater);
  }
  if (CopyUpdatePath(library.c_str(), source.c_str(), folder.c_str(), true, false) == 0) return false;
  int gone = DeleteFolder(download.c_str(), true);
  LogLine("SDK Start : Delete Downloaded path (%s), %d!", download.c_str(), gone ? 1 : 0);
  return true;
}

int CZeqShellDLL::Restore(const std::string& library, const std::string& folder, bool inUse, const char* mutexName) {
  LogLine("SDK Restore: begin...");
  std::string backup;
  std::string pattern = GetBackupPath(&backup) ? JoinPath(backup, "*.*") : std::string();
  CFileFinder finder;
  if (pattern.empty() || !IsTrustedFolder(backup.c_str()) || !finder.FindFirst(pattern.c_str())) {
    LogLine("SDK Restore:  Failed for no backup files in backup path: %s!", backup.c_str());
    CloseInstanceMutex();
    showBox(kUpgradeBox);
    return Fail();
  }
  VisitEntries(finder, [&](const std::string& from) {
    std::string name = finder.GetName();
    size_t cut = name.find(".bak");
    if (finder.HasAttributes(FILE_ATTRIBUTE_DIRECTORY) || cut == std::string::npos) return;
    std::string to = JoinPath(folder, name.substr(0, cut));
    if (to.empty() || !IsTrustedFile(from.c_str())) return;
    if (CopyFileA(from.c_str(), to.c_str(), FALSE)) {
      LogLine("SDK Restore: %s --> %s DONE!", from.c_str(), to.c_str());
    } else {
      LogLine("SDK Restore: %s --> %s FAILED for error: %d!", from.c_str(), to.c_str(), static_cast<int>(GetLastError()));
    }
  });
  finder.Close();

  LogLine("SDK Restore: SDK restarting...");
  if (!m_library.Load(library.c_str())) {
    LogLine("SDK Restore: SDK restart Failed for error: %d!", static_cast<int>(GetLastError()));
    CloseInstanceMutex();
    showBox(kRestoreBox);
    return Fail();
  }
  if (!inUse && !m_instanceMutex) {
    DWORD error = 0;
    int taken = TakeInstanceMutex(mutexName, &error);
    if (taken == 2) return kStartOver;
    if (taken == 0) {
      LogLine("SDK Restore : CreateMutex %s error: %d!", mutexName, static_cast<int>(error));
      return Fail();
    }
  }
  LogLine("SDK Restore: Loading functions...");
  LoadFunctions();
  if (CheckFunctions()) {
    LogLine("SDK Restore: DONE!");
    return 1;
  }
  // The library stays loaded with the entries it has.
  CloseInstanceMutex();
  char missing[MAX_PATH];
  GetMissingFunctions(missing, sizeof missing);
  LogLine("SDK Restore: Loading functions Failed for %s", missing);
  showBox(kRestoreBox);
  return Fail();
}

int CZeqShellDLL::ReplaceFile(const std::string& from, const std::string& to, bool failIfExists,
                              const std::string& failureName) {
  DWORD attributes = GetFileAttributesA(to.c_str());
  bool existed = attributes != INVALID_FILE_ATTRIBUTES;
  if (existed && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    LogLine("%s Failed for DeleteFile (%s) Error: %d!", kCopyStep, to.c_str(), static_cast<int>(ERROR_ACCESS_DENIED));
    return -1;
  }
  if (existed) ClearReadOnly(to.c_str());
  // The old file is replaced by the rename that ends the copy: a failed copy leaves it whole.
  if (!CopyFileA(from.c_str(), to.c_str(), failIfExists && !existed)) {
    LogLine("%s Failed for CopyFile (%s) Error: %d!", kCopyStep, failureName.c_str(), static_cast<int>(GetLastError()));
    return 0;
  }
  if (existed) LogLine("%s: DeleteFile (%s) DONE!", kCopyStep, to.c_str());
  LogLine("%s: CopyFile %s ---> %s DONE!", kCopyStep, from.c_str(), to.c_str());
  return 1;
}

int CZeqShellDLL::CopyUpdatePath(const char* libraryPath, const char* source, const char* target, bool recurse,
                                 bool failIfExists) {
  if (!source || !target) return 0;
  if (!libraryPath || !*libraryPath) return CopyFolder(source, target, recurse, failIfExists);
  std::string pattern = JoinPath(source, "*.*");
  CFileFinder finder;
  if (pattern.empty() || !IsTrustedFolder(source) || !finder.FindFirst(pattern.c_str())) {
    LogLine("%s Failed for FindFirstFile (%s) Error: %d!", kCopyStep, pattern.c_str(), static_cast<int>(GetLastError()));
    return 0;
  }
  char name[_MAX_FNAME] = "", extension[_MAX_EXT] = "";
  _splitpath_s(libraryPath, nullptr, 0, nullptr, 0, name, sizeof name, extension, sizeof extension);
  std::string libraryName = std::string(name) + extension;

  int result = 0;
  bool libraryOffered = false;
  std::string offeredLibrary;
  VisitEntries(finder, [&](const std::string& from) {
    std::string to = JoinPath(target, finder.GetName());
    if (to.empty()) return;
    if (finder.HasAttributes(FILE_ATTRIBUTE_DIRECTORY)) {
      if (recurse) result = CopyFolder(from.c_str(), to.c_str(), true, failIfExists);
    } else if (stricmp(finder.GetNamePtr(), libraryName.c_str()) == 0) {
      libraryOffered = true;
      if (IsTrustedFile(from.c_str())) offeredLibrary = from;
    } else if (IsTrustedFile(from.c_str())) {
      int copied = ReplaceFile(from, to, failIfExists, to);
      if (copied >= 0) result = copied;
    }
  });
  finder.Close();
  // The library goes last. When it was offered but is not installed, the update has failed, however
  // the other copies went, so the download is kept.
  if (libraryOffered) {
    result = offeredLibrary.empty() ? 0 : ReplaceFile(offeredLibrary, libraryPath, failIfExists, offeredLibrary) > 0;
  }
  return result;
}
