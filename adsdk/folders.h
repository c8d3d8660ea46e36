// Folder helpers: making a folder with every missing folder above it, moving a folder's files, and
// clearing a file's read-only attribute.
#pragma once

#include <cstddef>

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
