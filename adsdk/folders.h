// Folder helpers: making a folder with every missing folder above it, moving, copying and deleting
// a folder's files, clearing a file's read-only attribute, and telling whether a downloaded file or
// folder may be installed.
#pragma once

#include "adsdk/file_finder.h"

#include <cstddef>
#include <string>

// walk false: makes the folder itself; false also when it exists. walk true: makes every missing
// folder named by the text before each "/" (a path to be made whole ends with "/").
bool CreateDirectories(const char* path, bool walk);

// Moves the entries of source matching "*<nameSuffix>" (every entry without a suffix) into target;
// both folders end with "/". An entry whose name is taken gets the current time in its name.
// Returns the number moved; -1 when source does not exist, -2 when target cannot be made, 0 when
// nothing matches.
int MoveFolderFiles(const char* source, const char* target, const char* nameSuffix, const char* appendSuffix,
                    bool skipFolders);

// Clears the read-only attribute of a file that exists.
void ClearReadOnly(const char* path);

// Copies a folder tree: every file (replacing a target, its read-only attribute cleared first) and
// every subfolder, whatever recurse says. Only real folders and regular files of the calling user
// are copied, from folders nobody else may write to; links are never followed. -2 when the target
// folder cannot be made, 0 when the source cannot be listed, else 1 (single copies that fail are
// not reported).
int CopyFolder(const char* source, const char* target, bool recurse, bool failIfExists);

// Deletes the folder's files (read-only cleared first), its subfolders too when asked, then the
// folder: 1 when it is gone, 0 when it was not (nothing is removed when it cannot be listed). A link
// is deleted as a link, never followed.
int DeleteFolder(const char* folder, bool withSubfolders);

// A real folder (not a link) of the calling user that nobody else may write to.
bool IsTrustedFolder(const char* path);
// A regular file (not a link) of the calling user.
bool IsTrustedFile(const char* path);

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
