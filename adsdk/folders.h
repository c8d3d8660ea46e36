// Folder helpers: making a folder with every missing folder above it, moving, copying and deleting
// a folder's files, and clearing a file's read-only attribute.
#pragma once

#include "adsdk/file_finder.h"
#include "adsdk/install.h"

#include <cstddef>
#include <functional>
#include <string>

// walk false: makes the folder itself; false also when it exists. walk true: makes every missing
// folder named by the text before each "/" (a path to be made whole ends with "/"); a folder that
// another process makes meanwhile is as good as one made here.
bool CreateDirectories(const char* path, bool walk);

// Moves the entries of source matching "*<nameSuffix>" (every entry without a suffix) into target;
// both folders end with "/". An entry whose name is taken gets the current time in its name.
// Returns the number moved; -1 when source does not exist, -2 when target cannot be made, 0 when
// nothing matches.
int MoveFolderFiles(const char* source, const char* target, const char* nameSuffix, const char* appendSuffix,
                    bool skipFolders);

// Clears the read-only attribute of a file that exists.
void ClearReadOnly(const char* path);

// Copies a folder tree: every file and every subfolder, whatever recurse says, each file through
// InstallFile (so only what its rule allows, links never followed), replacing a file in place
// whatever failIfExists says. -2 when the target folder cannot be made, 0 when the source cannot
// be listed or is refused, else 1 (single copies that fail are not reported).
int CopyFolder(const char* source, const char* target, bool recurse, bool failIfExists);

// Told about every file a copy tried to install, with the outcome; a refused folder comes as a
// refused file.
typedef std::function<void(const std::string& source, const std::string& target, const zeq::InstallResult& result)>
    InstallObserver;
// CopyFolder telling observe about each file; *allInstalled becomes false when a file or folder was
// not installed for another reason than a refusal.
int CopyFolderObserved(const char* source, const char* target, const InstallObserver& observe, bool* allInstalled);

// Deletes the folder's files (read-only ones too), its subfolders too when asked, then the folder:
// 1 when it is gone, 0 when it was not (nothing is removed when it cannot be listed). Neither the
// folder nor anything in it is followed through a link; a link is deleted as a link.
int DeleteFolder(const char* folder, bool withSubfolders);

// folder and name joined with one "/"; empty when the result would not fit MAX_PATH - 1.
std::string JoinPath(const std::string& folder, const std::string& name);

// Runs visit(path) for each entry of a started search but "." and "..", in the order the search
// gives them; the finder's current entry is the visited one. Entries whose path does not fit are
// passed over.
template <typename Visit>
void VisitEntries(CFileFinder& finder, Visit visit) {
  bool more = true;
  while (more) {
    more = finder.FindNext();
    if (finder.IsDotEntry()) continue;
    std::string path = finder.GetPath();
    if (!path.empty()) visit(path);
  }
}
