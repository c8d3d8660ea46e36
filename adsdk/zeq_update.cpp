// The init step before the implementation library is used: bring a downloaded update into place,
// load the library, hold the instance lock, bind the entries, and restore the previous files from
// the backups when an update left a library that does not load or bind.
#include "adsdk/zeq_shell.h"
#include "adsdk/folders.h"
#include "adsdk/install.h"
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
const char kStartLines[] = "SDK Start:";
const char kRestoreLines[] = "SDK Restore:";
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

void CZeqShellDLL::LogRefusal(const char* who, const std::string& path, const std::string& why) {
  LogLine("%s Refused (%s): %s!", who, path.c_str(), why.c_str());
}

void CZeqShellDLL::InstallMissingLibrary(const std::string& library, const char* libraryName) {
  std::string backup;
  if (exists(library) || !GetBackupPath(&backup)) return;
  std::string saved = JoinPath(backup, std::string(libraryName) + ".bak");
  if (!exists(saved)) return;
  zeq::InstallResult result = zeq::InstallFile(saved, library, true);
  if (result.status == zeq::InstallResult::kRefused) LogRefusal(kStartLines, saved, result.why);
}

int CZeqShellDLL::InitStep(const char* libraryName) {
  std::string folder, root;
  if (!libraryName || !GetModuleFolder(&folder) || !GetUpdateRoot(&root)) return Fail();
  std::string library = JoinPath(folder, libraryName);
  std::string logPath = JoinPath(folder, kInitLog);
  if (library.empty() || logPath.empty()) return Fail();

  delete m_logger;
  m_logger = new CShellLogger(logPath.c_str());
  m_logger->SetSizeLimit(true, 0);
  InstallMissingLibrary(library, libraryName);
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
  // Host programs of other names in this folder share its files but not the mutex: the update
  // folder's own lock lets one of them at a time update or restore, and one that finds another at
  // it leaves the files alone, as when the library is in use. It is held to the end of this pass.
  zeq::FolderLock updateLock;
  bool updated = false;
  if (inUse) {
    LogLine("SDK Start : Can not update SDK for already in using!");
  } else if (takenNow) {
    LogLine("SDK Start: Prepare for Updating...");
    std::string why;
    zeq::FolderLock::Outcome locked = updateLock.Take(folder, root, &why);
    if (locked == zeq::FolderLock::kTaken) updated = ApplyUpdate(library, folder);
    if (locked == zeq::FolderLock::kBusy) LogLine("SDK Start : Can not update SDK for already in using!");
    if (locked == zeq::FolderLock::kRefused) LogRefusal(kStartLines, root, why);
  }

  // Until the library is loaded this init holds no lock of its own: a failure lets it go.
  if (!exists(library)) {
    LogLine("SDK Start: Failed for file %s is not existed!", library.c_str());
    if (takenNow) CloseInstanceMutex();
    return Fail();
  }
  UnloadLibrary();
  bool loaded = m_library.Load(library.c_str());
  if (!loaded) {
    LogLine("SDK Start: Failed for LoadLibrary %s failure: %d!", library.c_str(), static_cast<int>(GetLastError()));
    // An updated library that does not load at all is restored like one that does not bind.
    if (!updated) {
      if (takenNow) CloseInstanceMutex();
      return Fail();
    }
  } else if (!inUse) {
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

  if (loaded) LoadFunctions();
  if (!loaded || !CheckFunctions()) {
    if (loaded) {
      char missing[MAX_PATH];
      GetMissingFunctions(missing, sizeof missing);
      UnloadLibrary();
      // A restore keeps the lock while it copies; otherwise it goes now.
      if (!updated) CloseInstanceMutex();
      LogLine("SDK Start: Failed for functions exported of SDK changed!");
      if (!updated) {
        LogLine("SDK Restore: Failed for no valid backups, %s!", missing);
        showBox(kRestoreBox);
        return Fail();
      }
    }
    int restored = Restore(library, folder, inUse, mutexName);
    if (restored != 1) return restored;
  }
  // Only now is the download done with: until the library in place has loaded and bound, a start
  // after a crash still finds it and knows that it has an update to finish or undo.
  if (updated) ForgetDownload(folder);
  LogLine("SDK Start: DONE!");
  delete m_logger;
  m_logger = nullptr;
  return 1;
}

bool CZeqShellDLL::ApplyUpdate(const std::string& library, const std::string& folder) {
  std::string download;
  if (!GetDownloadPath(&download)) return false;
  std::string unzipped = JoinPath(download, "Unzipped/");
  if (!exists(download) || unzipped.empty()) return false;
  std::string source = exists(unzipped) ? unzipped : download;
  std::string why;
  if (!zeq::MayInstallFrom(source, folder, &why)) {
    LogRefusal(kStartLines, source, why);
    return false;
  }
  std::string offered = JoinPath(source, library.substr(folder.size()));  // the library's own name
  uint32_t installed = exists(library) ? GetProductVersionLS(library.c_str(), nullptr, nullptr) : 0;
  if (offered.empty() || GetProductVersionLS(offered.c_str(), nullptr, nullptr) <= installed) {
    // The download's own library in place means a start installed it and did not live to see it
    // load and bind: that update is still to be finished, or undone.
    return !offered.empty() && exists(offered) && zeq::SameContent(offered, library);
  }

  for (int round = 0; round < kKillRounds && CountProcessesByName(kUpdater) > 0; ++round) {
    KillProcessByName(kUpdater);
  }
  return CopyUpdatePath(library.c_str(), source.c_str(), folder.c_str(), true, false) != 0;
}

void CZeqShellDLL::ForgetDownload(const std::string& folder) {
  std::string download;
  if (!GetDownloadPath(&download)) return;
  int gone = zeq::RemoveFolderBelow(folder, download, true);
  LogLine("SDK Start : Delete Downloaded path (%s), %d!", download.c_str(), gone ? 1 : 0);
}

int CZeqShellDLL::Restore(const std::string& library, const std::string& folder, bool inUse, const char* mutexName) {
  LogLine("SDK Restore: begin...");
  std::string backup;
  std::string pattern = GetBackupPath(&backup) ? JoinPath(backup, "*.*") : std::string();
  std::string why;
  bool refused = !pattern.empty() && exists(backup) && !zeq::MayInstallFrom(backup, folder, &why);
  if (refused) LogRefusal(kRestoreLines, backup, why);
  CFileFinder finder;
  if (pattern.empty() || refused || !finder.FindFirst(pattern.c_str())) {
    LogLine("SDK Restore:  Failed for no backup files in backup path: %s!", backup.c_str());
    CloseInstanceMutex();
    showBox(kUpgradeBox);
    return Fail();
  }
  VisitEntries(finder, [&](const std::string& from) {
    std::string name = finder.GetName();
    size_t cut = name.find(".bak");
    if (finder.HasAttributes(FILE_ATTRIBUTE_DIRECTORY) || cut == std::string::npos || cut == 0) return;
    std::string to = JoinPath(folder, name.substr(0, cut));
    if (to.empty()) return;
    zeq::InstallResult result = zeq::InstallFile(from, to, false);
    if (result.status == zeq::InstallResult::kInstalled) {
      LogLine("SDK Restore: %s --> %s DONE!", from.c_str(), to.c_str());
    } else if (result.status == zeq::InstallResult::kRefused) {
      LogRefusal(kRestoreLines, from, result.why);
    } else {
      LogLine("SDK Restore: %s --> %s FAILED for error: %d!", from.c_str(), to.c_str(), static_cast<int>(result.error));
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

bool CZeqShellDLL::LogCopy(const std::string& from, const std::string& to, const zeq::InstallResult& result,
                           const std::string& failureName) {
  if (result.status == zeq::InstallResult::kInstalled) {
    if (result.replaced) LogLine("%s: DeleteFile (%s) DONE!", kCopyStep, to.c_str());
    LogLine("%s: CopyFile %s ---> %s DONE!", kCopyStep, from.c_str(), to.c_str());
    return true;
  }
  if (result.status == zeq::InstallResult::kRefused) {
    LogRefusal(kCopyStep, from, result.why);
  } else if (result.status == zeq::InstallResult::kBlocked) {
    // The file in the target's place could not be replaced, as a failed delete was.
    LogLine("%s Failed for DeleteFile (%s) Error: %d!", kCopyStep, to.c_str(), static_cast<int>(result.error));
  } else {
    LogLine("%s Failed for CopyFile (%s) Error: %d!", kCopyStep, failureName.c_str(), static_cast<int>(result.error));
  }
  return false;
}

int CZeqShellDLL::CopyUpdatePath(const char* libraryPath, const char* source, const char* target, bool recurse,
                                 bool failIfExists) {
  if (!source || !target) return 0;
  if (!libraryPath || !*libraryPath) return CopyFolder(source, target, recurse, failIfExists);
  std::string why;
  if (!zeq::MayInstallFrom(source, target, &why)) {
    LogRefusal(kCopyStep, source, why);
    return 0;
  }
  std::string pattern = JoinPath(source, "*.*");
  CFileFinder finder;
  if (pattern.empty() || !finder.FindFirst(pattern.c_str())) {
    LogLine("%s Failed for FindFirstFile (%s) Error: %d!", kCopyStep, pattern.c_str(), static_cast<int>(GetLastError()));
    return 0;
  }
  char name[_MAX_FNAME] = "", extension[_MAX_EXT] = "";
  _splitpath_s(libraryPath, nullptr, 0, nullptr, 0, name, sizeof name, extension, sizeof extension);
  std::string libraryName = std::string(name) + extension;

  // Every file in place is replaced in one step, so failIfExists never makes a copy fail. Refused
  // files are left out; any other file not installed means the update is not.
  int result = 0;
  bool failed = false;
  std::string offeredLibrary;
  InstallObserver logFailures = [&](const std::string& from, const std::string& to, const zeq::InstallResult& done) {
    if (done.status != zeq::InstallResult::kInstalled) LogCopy(from, to, done, to);
  };
  VisitEntries(finder, [&](const std::string& from) {
    std::string to = JoinPath(target, finder.GetName());
    if (to.empty()) {
      failed = true;
    } else if (finder.HasAttributes(FILE_ATTRIBUTE_DIRECTORY)) {
      if (!recurse) return;
      bool all = true;
      if (CopyFolderObserved(from.c_str(), to.c_str(), logFailures, &all) == 1 && all) result = 1;
      if (!all) failed = true;
    } else if (stricmp(finder.GetNamePtr(), libraryName.c_str()) == 0) {
      offeredLibrary = from;
    } else {
      zeq::InstallResult done = zeq::InstallFile(from, to, false);
      if (LogCopy(from, to, done, to)) result = 1;
      else if (done.status != zeq::InstallResult::kRefused) failed = true;
    }
  });
  finder.Close();
  // The library goes last, and only onto a complete update: a new library beside old files would
  // count as applied, and a later start would never copy the missing ones again.
  if (!offeredLibrary.empty()) {
    if (failed) {
      LogLine("%s Skipped (%s): an earlier copy failed!", kCopyStep, offeredLibrary.c_str());
      return 0;
    }
    return LogCopy(offeredLibrary, libraryPath, zeq::InstallFile(offeredLibrary, libraryPath, false), offeredLibrary) ? 1 : 0;
  }
  return failed ? 0 : result;
}
