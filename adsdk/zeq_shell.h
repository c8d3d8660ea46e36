// The shell object behind the 35 exports: one per process, made by the first export call. It loads
// the service's implementation library from the host program's folder, binds its 22 entries by
// name and forwards each service call to one of them inside the fault guard. Around that it brings
// the library's files up to date, restores them from backups, holds the instance lock and logs.
#pragma once

#include "adsdk/install.h"
#include "adsdk/library.h"
#include "adsdk/logger.h"
#include "adsdk/zeq_impl.h"

#include "platform/win32.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CZeqShellDLL {
 public:
  // The shell object, made on first use.
  static CZeqShellDLL* GetInstance();
  static void DestroyInstance();

  CZeqShellDLL() = default;
  ~CZeqShellDLL();
  CZeqShellDLL(const CZeqShellDLL&) = delete;
  CZeqShellDLL& operator=(const CZeqShellDLL&) = delete;

  // The record ZeqGameSDK_Init builds: {40, 0x800F, a1, a2, a3, a4, 0, 0, a5, 0}.
  static void Init(int32_t record[ZEQ_INIT_RECORD_WORDS], zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4, zeq_arg a5);
  // The init path: the library's result, 0 while disabled, -1 when it could not be bound.
  int InitEx(zeq_arg a, zeq_arg b, zeq_arg c, const int32_t* record, zeq_arg d, zeq_arg e);
  // Updates, loads, locks and binds the library; 1 when it is loaded with every required entry.
  int OnBeforeInit(const char* libraryName);
  // The close path: the library's close result, -1 when it has no close entry.
  int Close(zeq_arg a, zeq_arg b, zeq_arg c);

  // The instance mutex's name, made from the host program's path, into buffer (MAX_PATH bytes).
  void MakeInstanceMutexName(char* buffer, const char* baseName) const;
  // Copies source over target, the library (a file of libraryPath's name) last, every file through
  // InstallFile. Non-zero when a copy was made and every one succeeded (refused files are logged
  // and left out); 0 when source cannot be listed, or when a copy failed, in which case the library
  // is not installed. Without a library path it is CopyFolder.
  int CopyUpdatePath(const char* libraryPath, const char* source, const char* target, bool recurse,
                     bool failIfExists);

  void SetEnabled(bool enabled) { m_enabled = enabled; }
  bool IsEnabled() const { return m_enabled; }

  void LoadFunctions();
  // 1 when all 17 required entries are bound.
  int CheckFunctions() const;
  // "m_pfnX == NULL" for each missing entry that matters, joined by "; ", cut to the buffer.
  void GetMissingFunctions(char* buffer, size_t size) const;

  // ---- Forwarders ----
  int QueryAdFileName(zeq_arg id, zeq_arg b, char* buffer, int* length);
  int QueryAdFileNameEx(zeq_arg id, char* buffer, int* length);
  int ShowFlashAD(zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4, zeq_arg a5, zeq_arg a6, zeq_arg a7, zeq_arg a8,
                  zeq_arg a9, zeq_arg a10, zeq_arg a11, zeq_arg a12, zeq_arg a13);
  int ShowADWindow(zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4, zeq_arg a5, zeq_arg a6, zeq_arg a7, zeq_arg a8,
                   zeq_arg a9, zeq_arg a10, zeq_arg a11, zeq_arg a12, zeq_arg a13, zeq_arg a14, zeq_arg a15);
  int ShowADWindowEx(zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4, zeq_arg a5, zeq_arg a6, zeq_arg a7, zeq_arg a8,
                     zeq_arg a9, zeq_arg a10);
  int ShowADWindowExA(zeq_arg a, zeq_arg b, int* p, int* q);
  int ShowADWindowExB(zeq_arg a, zeq_arg b, int* p, int* q, zeq_arg c);
  int ShowBKWindow(zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4, zeq_arg a5, zeq_arg a6, zeq_arg a7, zeq_arg a8,
                   zeq_arg a9, zeq_arg a10, zeq_arg a11, zeq_arg a12, zeq_arg a13, zeq_arg a14, zeq_arg a15);
  int ShowBKWindowEx(zeq_arg a, zeq_arg b, zeq_arg c);
  int UpdateBKWindow(zeq_arg a, zeq_arg b);
  int ShowSmartWindow(zeq_arg a1, zeq_arg a2, zeq_arg a3, zeq_arg a4, zeq_arg a5, zeq_arg a6, zeq_arg a7);
  int CloseFlashAD(zeq_arg a, zeq_arg b);
  int SetFocus(zeq_arg a, zeq_arg b, zeq_arg c);
  int Unzip(zeq_arg a, zeq_arg b);
  int QueryAdInfo(zeq_arg a, zeq_arg b);
  int QueryGameInfo(zeq_arg a, zeq_arg b);
  // No enabled test and no guard.
  int QueryAd(zeq_arg a, zeq_arg b, zeq_arg c, zeq_arg d);
  // Guarded, no result; nothing happens while disabled or without the entry.
  void MoveAdWindow(zeq_arg a, zeq_arg b);
  // buffer: 256 bytes. Its own call of the ad-id entry has no guard.
  int QueryAdEx(zeq_arg a, int* id, char* buffer, bool focus, zeq_arg e);

  // ---- Paths, each ending with "/"; false when one does not fit MAX_PATH - 1 characters ----
  // The host program's folder.
  bool GetModuleFolder(std::string* folder) const;
  // The module folder followed by "ZorvaneUpdate/".
  bool GetUpdateRoot(std::string* root) const;
  // "<update root><N1>_<N2>/Backup/".
  bool GetBackupPath(std::string* path) const;
  // "<update root><N1>_<N2>/Downloaded/".
  bool GetDownloadPath(std::string* path) const;

 private:
  template <typename Entry, typename... Args>
  int Forward(Entry entry, Args... args);
  // Frees the library and forgets every entry with it, so no call reaches unloaded code.
  void UnloadLibrary();
  void CloseInstanceMutex();
  // One pass of OnBeforeInit: 0, 1, or 2 when it has to start over.
  int InitStep(const char* libraryName);
  // A missing library is installed from its backup, never over a file that appeared meanwhile.
  void InstallMissingLibrary(const std::string& library, const char* libraryName);
  // Brings a newer library waiting in the download folder into place. True when an update is in
  // place, copied now or by an earlier start, that is not yet known to load and bind.
  bool ApplyUpdate(const std::string& library, const std::string& folder);
  // An update has loaded and bound (or been restored): its download goes.
  void ForgetDownload(const std::string& folder);
  // The restore from backups after an update left the library unable to load or bind.
  int Restore(const std::string& library, const std::string& folder, bool inUse, const char* mutexName);
  // Takes the instance mutex: 1 taken, 2 held by another process, 0 failed (the reason in error).
  int TakeInstanceMutex(const char* mutexName, DWORD* error);
  // Logs how one file of CopyUpdatePath went, as the delete and copy the install replaces; true
  // when it was installed. failureName is the name a failed copy is logged with.
  bool LogCopy(const std::string& from, const std::string& to, const zeq::InstallResult& result,
               const std::string& failureName);
  // "<who> Refused (<path>): <why>!"
  void LogRefusal(const char* who, const std::string& path, const std::string& why);
  ZEQ_PRINTF(2, 3) void LogLine(const char* format, ...);
  // Logs nothing more, lets the logger go and returns 0.
  int Fail();

  bool m_enabled = true;
  int32_t m_firstUpdate = 0;
  int32_t m_secondUpdate = 0;
  CLibrary m_library;
#define ZEQ_DECLARE_ENTRY(name, pointer, type, required, reported) type pointer = nullptr;
  ZEQ_IMPL_ENTRIES(ZEQ_DECLARE_ENTRY)
#undef ZEQ_DECLARE_ENTRY
  CLogger* m_logger = nullptr;
  HANDLE m_instanceMutex = nullptr;
};
