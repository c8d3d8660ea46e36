// The one way a file of the service comes into the host's folder: the download's files, the
// backups of a restore and the backup of a missing library all go through InstallFile, and the
// rule for which files may be installed lives here alone.
//
// The rule: below the folder that the source and the target share (the host's folder for every
// install the shell makes), every folder on the way to the source is a real folder, not a link, of
// the calling user that nobody else may write to, and the source is a regular file of that user
// that nobody else may write to. Nothing on the way is followed through a link, on either side.
#pragma once

#include "platform/win32.h"

#include <functional>
#include <string>

namespace zeq {

// Installed files get this mode whatever the source's: no set-id bits, nobody else may write.
const unsigned kInstalledFileMode = 0755;

struct InstallResult {
  enum Status {
    kInstalled,
    kMissing,  // the source does not exist
    kRefused,  // the rule above refuses the source; why says which path and what is wrong with it
    kBlocked,  // the target cannot be replaced: a folder is in its place, or it exists and may not be
    kFailed,   // reading, writing or renaming failed
  };
  Status status = kFailed;
  std::string why;
  DWORD error = ERROR_SUCCESS;  // the Win32 error of kBlocked and kFailed
  bool replaced = false;        // kInstalled over a file that was there
};

// Copies source into a new file beside target, gives it kInstalledFileMode, flushes it and renames
// it over target (failIfExists: only where nothing is). The last error is set when it fails. A
// failed install leaves target as it was and nothing else behind.
InstallResult InstallFile(const std::string& source, const std::string& target, bool failIfExists);

// The rule's folder part for files to be installed from folder into target: false, with why, when
// it refuses folder.
bool MayInstallFrom(const std::string& folder, const std::string& target, std::string* why);

// Whether two files hold the same bytes; false when either cannot be read.
bool SameContent(const std::string& first, const std::string& second);

// Deletes folder (its files, its subfolders too when asked, then itself) reached from base without
// following a link; a link inside is deleted as a link. 1 when the folder is gone; 0, removing
// nothing, when it cannot be opened.
int RemoveFolderBelow(const std::string& base, const std::string& folder, bool withSubfolders);

// An exclusive lock on a folder, reached from base following no link, that only checks and never
// waits: another process holding it makes Take answer kBusy.
class FolderLock {
 public:
  enum Outcome { kTaken, kBusy, kAbsent, kRefused };
  FolderLock() = default;
  ~FolderLock() { Release(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // kRefused (with why) when the folder breaks the rule's folder part.
  Outcome Take(const std::string& base, const std::string& folder, std::string* why);
  void Release();

 private:
  int m_fd = -1;
};

}  // namespace zeq
