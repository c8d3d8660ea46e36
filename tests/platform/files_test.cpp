/*
 * Exercises the Win32 file layer from platform/win32.h on a POSIX file system, checking both
 * results and GetLastError codes. Each test makes a fresh temporary folder with the qp2dtest
 * helpers and builds files with writeFile and POSIX calls. It then drives CopyFileA, DeleteFileA,
 * MoveFileA, the directory calls, FindFirstFileA walks and the runtime path functions against that
 * folder. The listing and entriesIn helpers count what a folder holds, which is how tests show
 * that failed or replacing operations leave no stray files. qpTestFailFileCopiesTo forces copy
 * failures and must be reset with an empty name.
 */
#include "platform/testing.h"
#include "platform/win32.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using qp2dtest::fileExists;
using qp2dtest::makeTempDir;
using qp2dtest::readFile;
using qp2dtest::writeFile;

namespace {
// Collects each name a FindFirstFileA search yields, in the order the search gives them. A pattern
// matching nothing returns an empty vector without a failed expectation. When the walk ends, the
// last error must be ERROR_NO_MORE_FILES, so a walk stopped by any other error is reported.
std::vector<std::string> listing(const std::string& pattern) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA data{};
  HANDLE search = FindFirstFileA(pattern.c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    names.push_back(data.cFileName);
  } while (FindNextFileA(search, &data));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  FindClose(search);
  return names;
}

// Counts every entry with the mask "*", which includes "." and "..". The folder must end in a
// separator, because the mask is appended to it directly.
size_t entriesIn(const std::string& folder) { return listing(folder + "*").size(); }
}  // namespace

// The reader opens old.so before the copy. If the copy overwrote that file in place, pread would
// return "new library". Reading the old bytes through the descriptor while the path reads the new
// ones shows the target was swapped for a new file. The 0750 mode set on the source must carry
// over to the target.
TEST(CopyFile, ReplacesTheTargetByRenameSoItsOldReadersKeepTheirBytes) {
  std::string folder = makeTempDir("copy");
  writeFile(folder + "new.so", "new library");
  writeFile(folder + "old.so", "old library");
  chmod((folder + "new.so").c_str(), 0750);

  // A process that has the old file open (or mapped) keeps reading the old bytes.
  int reader = open((folder + "old.so").c_str(), O_RDONLY);
  ASSERT_GE(reader, 0);
  ASSERT_TRUE(CopyFileA((folder + "new.so").c_str(), (folder + "old.so").c_str(), FALSE));
  char bytes[32] = {};
  ASSERT_GT(pread(reader, bytes, sizeof bytes - 1, 0), 0);
  EXPECT_STREQ(bytes, "old library");
  close(reader);
  EXPECT_EQ(readFile(folder + "old.so"), "new library");
  struct stat st {};
  stat((folder + "old.so").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0750u);
  EXPECT_EQ(entriesIn(folder), 4u);  // ".", "..", both files: no temporary left behind
}

// Each case must fail with its own error code. After all of them, target and readonly keep their
// text and no "copy" exists, so failed copies neither damage nor create targets.
TEST(CopyFile, RefusesWithTheWindowsReasonAndLeavesTheTargetWhole) {
  std::string folder = makeTempDir("refuse");
  writeFile(folder + "source", "source");
  writeFile(folder + "target", "target");
  writeFile(folder + "readonly", "readonly");
  chmod((folder + "readonly").c_str(), 0444);
  mkdir((folder + "folder").c_str(), 0755);

  struct Case {
    const char* label;
    std::string from, to;
    BOOL failIfExists;
    DWORD error;
  } cases[] = {
      {"target exists", folder + "source", folder + "target", TRUE, ERROR_FILE_EXISTS},
      {"read-only target", folder + "source", folder + "readonly", FALSE, ERROR_ACCESS_DENIED},
      {"folder target", folder + "source", folder + "folder", FALSE, ERROR_ACCESS_DENIED},
      {"folder source", folder + "folder", folder + "copy", FALSE, ERROR_ACCESS_DENIED},
      {"missing source", folder + "missing", folder + "copy", FALSE, ERROR_FILE_NOT_FOUND},
      {"missing target folder", folder + "source", folder + "no/copy", FALSE, ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    // GetLastError is read straight after each CopyFileA, before any other call can change it.
    EXPECT_FALSE(CopyFileA(c.from.c_str(), c.to.c_str(), c.failIfExists)) << c.label;
    EXPECT_EQ(GetLastError(), c.error) << c.label;
  }
  EXPECT_EQ(readFile(folder + "target"), "target");
  EXPECT_EQ(readFile(folder + "readonly"), "readonly");
  EXPECT_FALSE(fileExists(folder + "copy"));

  // The test seam fails copies by target name, leaving the old target as it was.
  qpTestFailFileCopiesTo("target");
  EXPECT_FALSE(CopyFileA((folder + "source").c_str(), (folder + "target").c_str(), FALSE));
  // Resetting with an empty name lets later copies succeed; left set, the seam would fail the
  // "fresh" copy below as well.
  qpTestFailFileCopiesTo("");
  EXPECT_EQ(readFile(folder + "target"), "target");
  // The six entries are ".", "..", source, target, readonly and folder; a temporary left by the
  // forced failure would make seven.
  EXPECT_EQ(entriesIn(folder), 6u);  // nothing left behind by the failed copies
  // failIfExists TRUE still succeeds when the target name is new.
  EXPECT_TRUE(CopyFileA((folder + "source").c_str(), (folder + "fresh").c_str(), TRUE));
  EXPECT_EQ(readFile(folder + "fresh"), "source");
}

// The read-only attribute blocks deleting and opening for write but not opening for read. Clearing
// it with FILE_ATTRIBUTE_NORMAL makes the file deletable again. GetFileAttributesA must report
// exactly the one attribute set.
TEST(Files, ReadOnlyFilesAreNeitherDeletedNorOpenedForWriting) {
  std::string folder = makeTempDir("readonly");
  std::string path = folder + "file";
  writeFile(path, "data");
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetFileAttributesA(path.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(DeleteFileA(path.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  HANDLE reading = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(reading, INVALID_HANDLE_VALUE);
  CloseHandle(reading);

  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetFileAttributesA(path.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(DeleteFileA(path.c_str()));
  // A second delete of the same path fails with ERROR_FILE_NOT_FOUND, and DeleteFileA on a folder
  // is refused as access denied.
  EXPECT_FALSE(DeleteFileA(path.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(DeleteFileA(folder.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST(Files, MoveNeverReplacesAndFoldersComeAndGo) {
  std::string folder = makeTempDir("move");
  writeFile(folder + "a", "a");
  writeFile(folder + "b", "b");
  // MoveFileA refuses an existing target with ERROR_ALREADY_EXISTS and leaves it untouched, while
  // a move to a new name carries the content across.
  EXPECT_FALSE(MoveFileA((folder + "a").c_str(), (folder + "b").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(readFile(folder + "b"), "b");
  EXPECT_TRUE(MoveFileA((folder + "a").c_str(), (folder + "c").c_str()));
  EXPECT_EQ(readFile(folder + "c"), "a");

  std::string sub = folder + "sub";
  EXPECT_TRUE(CreateDirectoryA(sub.c_str(), nullptr));
  EXPECT_FALSE(CreateDirectoryA(sub.c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // "x/y" fails because "x" does not exist: CreateDirectoryA makes one level only.
  EXPECT_FALSE(CreateDirectoryA((folder + "x/y").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  writeFile(sub + "/inside", "");
  // A folder holding a file is not removed, and it still reports as a directory afterwards.
  EXPECT_FALSE(RemoveDirectoryA(sub.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
  EXPECT_EQ(GetFileAttributesA(sub.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

// Matching ignores case, so "*.dll" finds b.DLL and "READ*" finds readme. "?" stands for exactly
// one character, so ab.dll drops out of "?.dll". "*.*" also matches names without a dot, including
// "." and "..". Each expected vector also fixes the order the names come back in.
TEST(FindFiles, ListsASnapshotWithWindowsWildcards) {
  std::string folder = makeTempDir("find");
  for (const char* name : {"b.DLL", "a.dll", "readme", "c.txt", "ab.dll"}) writeFile(folder + name, "");
  ASSERT_EQ(symlink("/etc", (folder + "etc").c_str()), 0);

  struct Case {
    const char* mask;
    std::vector<std::string> names;
  } cases[] = {
      {"*.*", {".", "..", "a.dll", "ab.dll", "b.DLL", "c.txt", "etc", "readme"}},
      {"*.dll", {"a.dll", "ab.dll", "b.DLL"}},
      {"?.dll", {"a.dll", "b.DLL"}},
      {"READ*", {"readme"}},
      {"*e", {"readme"}},
      {"c.txt", {"c.txt"}},
  };
  for (const Case& c : cases) EXPECT_EQ(listing(folder + c.mask), c.names) << c.mask;

  WIN32_FIND_DATAA data{};
  // A pattern with no match gives ERROR_FILE_NOT_FOUND; a pattern inside a missing folder gives
  // ERROR_PATH_NOT_FOUND.
  EXPECT_EQ(FindFirstFileA((folder + "*.exe").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(FindFirstFileA((folder + "none/*.*").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

  // Deleting entries during a walk does not disturb it.
  HANDLE search = FindFirstFileA((folder + "*.dll").c_str(), &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  std::vector<std::string> seen;
  do {
    seen.push_back(data.cFileName);
    // Each .dll is unlinked as soon as it is seen, yet the walk still returns all three, so the
    // search works from names gathered when it started.
    unlink((folder + data.cFileName).c_str());
  } while (FindNextFileA(search, &data));
  FindClose(search);
  EXPECT_EQ(seen, (std::vector<std::string>{"a.dll", "ab.dll", "b.DLL"}));

  search = FindFirstFileA((folder + "etc").c_str(), &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  // The symlink to /etc is reported as a reparse point, not as a directory.
  EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_REPARSE_POINT));
  // FindClose rejects a null handle, and a handle that has already been closed cannot be walked
  // further.
  EXPECT_FALSE(FindClose(nullptr));
  EXPECT_TRUE(FindClose(search));
  EXPECT_FALSE(FindNextFileA(search, &data));
}

// _fullpath folds "." and "..", collapses doubled slashes, and keeps a trailing slash and
// wildcards; none of the paths need to exist. ".." at the root stays "/". Relative input is joined
// to getcwd.
TEST(RuntimePaths, FullPathFoldsTheTextAlone) {
  char cwd[1024];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  struct Case {
    const char* input;
    std::string expected;
  } cases[] = {
      {"/a/./b/../c", "/a/c"},
      {"/a//b/", "/a/b/"},
      {"/..", "/"},
      {"/x/*.*", "/x/*.*"},
      {"rel/file", std::string(cwd) + "/rel/file"},
  };
  char buffer[MAX_PATH];
  for (const Case& c : cases) {
    ASSERT_NE(_fullpath(buffer, c.input, sizeof buffer), nullptr) << c.input;
    EXPECT_EQ(buffer, c.expected) << c.input;
  }
  // "/abcdef" needs 8 bytes with its terminator, so a 7-byte buffer gives nullptr.
  EXPECT_EQ(_fullpath(buffer, "/abcdef", 7), nullptr);
  // With no buffer, _fullpath allocates the result, and the caller releases it with free.
  char* allocated = _fullpath(nullptr, "/y", 0);
  ASSERT_NE(allocated, nullptr);
  EXPECT_STREQ(allocated, "/y");
  free(allocated);
}

// Each path splits into drive, dir, name and ext and joins back to the same text. The extension
// starts at the last dot of the final component only. So "a.b" inside a folder stays in dir,
// "name.tar.gz" keeps ".tar" in the name, and a name that begins with a dot is all extension.
TEST(RuntimePaths, SplitAndMakeReportPartsThatDoNotFit) {
  struct Case {
    const char* path;
    const char *drive, *dir, *name, *ext;
  } cases[] = {
      {"c:\\x\\lib.dll", "c:", "\\x\\", "lib", ".dll"},
      {"/opt/a.b/file", "", "/opt/a.b/", "file", ""},
      {"/opt/.hidden", "", "/opt/", "", ".hidden"},
      {"name.tar.gz", "", "", "name.tar", ".gz"},
  };
  for (const Case& c : cases) {
    char drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME], ext[_MAX_EXT];
    ASSERT_EQ(_splitpath_s(c.path, drive, sizeof drive, dir, sizeof dir, name, sizeof name, ext, sizeof ext), 0);
    EXPECT_STREQ(drive, c.drive);
    EXPECT_STREQ(dir, c.dir);
    EXPECT_STREQ(name, c.name);
    EXPECT_STREQ(ext, c.ext);
    char joined[MAX_PATH];
    ASSERT_EQ(_makepath_s(joined, sizeof joined, drive, dir, name, ext), 0);
    EXPECT_STREQ(joined, c.path);
  }
  char small[4] = "xyz";
  char name[_MAX_FNAME];
  // The dir "/ab/" needs 5 bytes but small holds 4, so the call returns ERANGE and empties both
  // small and name. Null pointers with size 0 skip the drive and the extension.
  EXPECT_EQ(_splitpath_s("/ab/cd.e", nullptr, 0, small, sizeof small, name, sizeof name, nullptr, 0), ERANGE);
  EXPECT_STREQ(small, "");
  EXPECT_STREQ(name, "");
  // "/ab" joined with "c" is longer than 3 characters, so the call returns ERANGE and empties
  // small.
  EXPECT_EQ(_makepath_s(small, sizeof small, nullptr, "/ab", "c", nullptr), ERANGE);
  EXPECT_STREQ(small, "");
  char joined[MAX_PATH];
  // _makepath_s adds ":" after the drive, "/" after a dir that lacks one, and "." before the
  // extension, giving "d:/dir/f.txt".
  ASSERT_EQ(_makepath_s(joined, sizeof joined, "d", "/dir", "f", "txt"), 0);
  EXPECT_STREQ(joined, "d:/dir/f.txt");
}
