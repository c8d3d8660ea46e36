/*
 * Tests operations on whole folders: copying and deleting a tree, reading a library's product
 * version, the shell's update copy, and InstallFile's checks on sources and targets. Each test
 * builds a tree with links, modes and blocking files under fresh temporary folders and checks the
 * result on disk. Across these cases, links are never followed when reading a source or writing a
 * target, and nothing under a link's target changes. The integer returns in these cases use 1 for
 * done, 0 for nothing done or refused, and -2 for a target folder that cannot be made.
 */
#include "adsdk/folders.h"
#include "adsdk/install.h"
#include "adsdk/version_info.h"
#include "adsdk/zeq_shell.h"
#include "tests/adsdk/adsdk_fixtures.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using qp2dtest::fileExists;
using qp2dtest::makeTempDir;
using qp2dtest::readFile;
using qp2dtest::writeFile;

TEST(CopyFolder, CopiesTheTreeAndNeverFollowsLinks) {
  std::string source = makeTempDir("source");
  std::string outside = makeTempDir("outside");
  writeFile(outside + "secret", "secret");
  writeFile(source + "a.ini", "new a");
  mkdir((source + "sub").c_str(), 0755);
  writeFile(source + "sub/b.dat", "b");
  ASSERT_EQ(symlink((outside + "secret").c_str(), (source + "link.ini").c_str()), 0);
  ASSERT_EQ(symlink(outside.c_str(), (source + "linkdir").c_str()), 0);
  // Only the parent of the target is made, so CopyFolder must make the last level itself.
  std::string target = makeTempDir("target") + "deep/er";
  mkdir(target.substr(0, target.rfind('/')).c_str(), 0755);

  // The subfolder is copied, and both links are left out, whether they point at a file or a
  // folder.
  EXPECT_EQ(CopyFolder(source.c_str(), target.c_str(), false, false), 1);
  EXPECT_EQ(readFile(target + "/a.ini"), "new a");
  EXPECT_EQ(readFile(target + "/sub/b.dat"), "b");  // subfolders whatever recurse says
  EXPECT_FALSE(fileExists(target + "/link.ini"));
  EXPECT_FALSE(fileExists(target + "/linkdir"));

  // A read-only target is replaced.
  writeFile(source + "a.ini", "newer a");
  // Mode 0444 bars writing into the file, so the new content shows the file was replaced rather
  // than written over.
  chmod((target + "/a.ini").c_str(), 0444);
  EXPECT_EQ(CopyFolder(source.c_str(), target.c_str(), true, true), 1);
  EXPECT_EQ(readFile(target + "/a.ini"), "newer a");

  writeFile(outside + "blocker", "");
  // blocker is a file, so no folder can be made under it, which gives -2.
  EXPECT_EQ(CopyFolder(source.c_str(), (outside + "blocker/x").c_str(), true, false), -2);
  // A missing source gives 0.
  EXPECT_EQ(CopyFolder((source + "missing").c_str(), (outside + "made").c_str(), true, false), 0);
  // A folder others may write to is not copied from.
  chmod(source.c_str(), 0777);
  // Mode 0777 lets others write to the source, so the call gives 0 and copies nothing.
  EXPECT_EQ(CopyFolder(source.c_str(), (outside + "open").c_str(), true, false), 0);
  EXPECT_FALSE(fileExists(outside + "open/a.ini"));
}

TEST(DeleteFolder, DeletesTheTreeButOnlyTheLinksInIt) {
  std::string folder = makeTempDir("doomed");
  std::string outside = makeTempDir("kept");
  writeFile(outside + "keep.txt", "keep");
  writeFile(folder + "ro.txt", "");
  chmod((folder + "ro.txt").c_str(), 0444);
  mkdir((folder + "sub").c_str(), 0755);
  writeFile(folder + "sub/x", "");
  ASSERT_EQ(symlink(outside.c_str(), (folder + "sub/link").c_str()), 0);

  // A missing folder and a link to a folder both give 0, and the link's target survives, as the
  // last check shows.
  EXPECT_EQ(DeleteFolder((folder + "missing").c_str(), true), 0);
  std::string linkToFolder = makeTempDir("links") + "folder";
  ASSERT_EQ(symlink(outside.c_str(), linkToFolder.c_str()), 0);
  EXPECT_EQ(DeleteFolder(linkToFolder.c_str(), true), 0);

  EXPECT_EQ(DeleteFolder(folder.c_str(), false), 0);  // the subfolder stays, so the folder does
  EXPECT_FALSE(fileExists(folder + "ro.txt"));
  EXPECT_TRUE(fileExists(folder + "sub/x"));
  // The recursive delete gives 1 and removes sub/link as a link only, so keep.txt outside is
  // untouched.
  EXPECT_EQ(DeleteFolder(folder.c_str(), true), 1);
  EXPECT_FALSE(fileExists(folder));
  EXPECT_EQ(readFile(outside + "keep.txt"), "keep");
}

TEST(ProductVersion, GivesTheLowHalfAndItsPartsInReverseOrder) {
  struct Case {
    const char* variant;
    uint32_t version;
    const char* text;
  } cases[] = {{"v1", 1, "1.0.0.1"}, {"v2", 2, "2.0.0.1"}, {"v9", 1, "1.0.9.9"}, {"noversion", 0, "untouched"}};
  // The expected returns and texts come from the fixture variants. noversion gives 0 and leaves
  // the buffer as it was, so the text is written only on success.
  for (const Case& c : cases) {
    char text[32] = "untouched";
    uint32_t size = sizeof text;
    EXPECT_EQ(GetProductVersionLS(qp2dtest::zeqCommonFixture(c.variant).c_str(), text, &size), c.version) << c.variant;
    EXPECT_STREQ(text, c.text) << c.variant;
  }
  char small[4];
  uint32_t size = sizeof small;
  // A four-byte buffer holds three characters and the terminator, so the text is cut to 1.0 while
  // the returned version is unchanged.
  EXPECT_EQ(GetProductVersionLS(qp2dtest::zeqCommonFixture("v9").c_str(), small, &size), 1u);
  EXPECT_STREQ(small, "1.0");
}

TEST(CopyUpdatePath, CopiesTheLibraryLastAndFailsWhenItIsNotInstalled) {
  CZeqShellDLL shell;
  std::string source = makeTempDir("update");
  std::string target = makeTempDir("installed");
  std::string library = target + "libZeqCommon.so";
  writeFile(source + "a.ini", "a");
  writeFile(source + "LIBZEQCOMMON.SO", "new library");  // found without regard to case
  writeFile(library, "old library");
  // The source's library is found by name without regard to case and copied onto the given library
  // path, while the other files keep their own names in the target.
  EXPECT_EQ(shell.CopyUpdatePath(library.c_str(), source.c_str(), target.c_str(), true, false), 1);
  EXPECT_EQ(readFile(library), "new library");
  EXPECT_EQ(readFile(target + "a.ini"), "a");
  // The uppercase source name does not appear in the target; the library lands only under the
  // installed name.
  EXPECT_FALSE(fileExists(target + "LIBZEQCOMMON.SO"));

  // The library's place is taken by a folder: the other copies happen, the update does not count.
  std::string blocked = makeTempDir("blocked");
  mkdir((blocked + "libZeqCommon.so").c_str(), 0755);
  EXPECT_EQ(shell.CopyUpdatePath((blocked + "libZeqCommon.so").c_str(), source.c_str(), blocked.c_str(), true, false), 0);
  EXPECT_EQ(readFile(blocked + "a.ini"), "a");

  // A library that is a link is never installed.
  std::string linked = makeTempDir("linked");
  writeFile(linked + "b.ini", "b");
  ASSERT_EQ(symlink((source + "LIBZEQCOMMON.SO").c_str(), (linked + "libZeqCommon.so").c_str()), 0);
  EXPECT_EQ(shell.CopyUpdatePath(library.c_str(), linked.c_str(), target.c_str(), true, false), 0);
  // The installed library keeps the content of the earlier update.
  EXPECT_EQ(readFile(library), "new library");

  // Without a library in the source the last file copy decides.
  std::string plain = makeTempDir("plain");
  writeFile(plain + "c.ini", "c");
  EXPECT_EQ(shell.CopyUpdatePath(library.c_str(), plain.c_str(), target.c_str(), true, false), 1);
  // A missing source folder gives 0.
  EXPECT_EQ(shell.CopyUpdatePath(library.c_str(), (plain + "missing").c_str(), target.c_str(), true, false), 0);
}

TEST(InstallFile, InstallsOnlyOwnFilesNobodyElseCanWriteAndGivesThemOneMode) {
  std::string base = makeTempDir("install");
  std::string outside = makeTempDir("outside");
  mkdir((base + "src").c_str(), 0755);
  mkdir((base + "dst").c_str(), 0755);
  mkdir((base + "dst/busy").c_str(), 0755);
  mkdir((base + "open").c_str(), 0755);
  chmod((base + "open").c_str(), 0777);
  writeFile(outside + "mine", "outside");
  // Sources cover owner-only, set-id, group-writable and other-writable modes, a file in a folder
  // anyone may write to, and a target that already exists.
  const struct {
    const char* name;
    mode_t mode;
  } files[] = {{"src/good", 0600}, {"src/setid", 06755}, {"src/group", 0664}, {"src/other", 0646},
               {"open/x", 0644}, {"dst/kept", 0644}};
  for (const auto& file : files) {
    writeFile(base + file.name, file.name);
    chmod((base + file.name).c_str(), file.mode);
  }
  ASSERT_EQ(symlink((outside + "mine").c_str(), (base + "src/link").c_str()), 0);
  ASSERT_EQ(symlink(outside.c_str(), (base + "linked").c_str()), 0);
  ASSERT_EQ(symlink(outside.c_str(), (base + "dst/away").c_str()), 0);
  // A FIFO is another source that is not a regular file.
  ASSERT_EQ(mkfifo((base + "src/pipe").c_str(), 0600), 0);

  using Status = zeq::InstallResult::Status;
  struct Case {
    const char* source;
    const char* target;
    bool failIfExists;
    Status status;
    std::string why;
  } cases[] = {
      {"src/good", "dst/good", false, zeq::InstallResult::kInstalled, ""},
      {"src/setid", "dst/setid", false, zeq::InstallResult::kInstalled, ""},
      {"src/group", "dst/group", false, zeq::InstallResult::kRefused, base + "src/group is writable by group or others"},
      {"src/other", "dst/other", false, zeq::InstallResult::kRefused, base + "src/other is writable by group or others"},
      {"src/link", "dst/link", false, zeq::InstallResult::kRefused, base + "src/link is a link"},
      {"src/pipe", "dst/pipe", false, zeq::InstallResult::kRefused, base + "src/pipe is not a regular file"},
      {"linked/mine", "dst/mine", false, zeq::InstallResult::kRefused, base + "linked is a link"},
      {"open/x", "dst/x", false, zeq::InstallResult::kRefused, base + "open is writable by group or others"},
      {"src/missing", "dst/missing", false, zeq::InstallResult::kMissing, ""},
      {"src/good", "dst/busy", false, zeq::InstallResult::kBlocked, ""},
      {"src/good", "dst/kept", true, zeq::InstallResult::kBlocked, ""},
      {"src/good", "dst/away/mine", false, zeq::InstallResult::kFailed, base + "dst/away is a link"},
  };
  // Refusals give a reason naming the offending path, which is either the file itself or a folder
  // above it. A missing source has kMissing, and a folder at the target or an existing file under
  // failIfExists has kBlocked, all without a reason. A target below a link fails with one.
  for (const Case& c : cases) {
    zeq::InstallResult result = zeq::InstallFile(base + c.source, base + c.target, c.failIfExists);
    EXPECT_EQ(result.status, c.status) << c.source << " -> " << c.target;
    EXPECT_EQ(result.why, c.why) << c.source << " -> " << c.target;
    if (c.status != zeq::InstallResult::kInstalled) continue;
    struct stat st {};
    ASSERT_EQ(lstat((base + c.target).c_str(), &st), 0) << c.target;
    // Every installed file gets the same mode, kInstalledFileMode, whether its source was 0600 or
    // 06755.
    EXPECT_EQ(st.st_mode & 07777, zeq::kInstalledFileMode) << c.target;
    // Each file holds its own relative name as content, so this checks that the right file
    // arrived.
    EXPECT_EQ(readFile(base + c.target), c.source);
  }
  EXPECT_EQ(readFile(base + "dst/kept"), "dst/kept");
  EXPECT_EQ(readFile(outside + "mine"), "outside");
  // Nothing was written through the dst/away link into the outside folder.
  EXPECT_FALSE(fileExists(outside + "good"));

  // A file in place is replaced in one step; nothing half-made is left beside it.
  zeq::InstallResult result = zeq::InstallFile(base + "src/good", base + "dst/kept", false);
  EXPECT_EQ(result.status, zeq::InstallResult::kInstalled);
  // replaced reports that a file already stood at the target.
  EXPECT_TRUE(result.replaced);
  EXPECT_EQ(readFile(base + "dst/kept"), "src/good");
  std::vector<std::string> names;
  WIN32_FIND_DATAA data{};
  HANDLE search = FindFirstFileA((base + "dst/*").c_str(), &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  do {
    names.push_back(data.cFileName);
  } while (FindNextFileA(search, &data));
  FindClose(search);
  std::sort(names.begin(), names.end());
  // The listing includes the dot entries; a temporary file left by the replace would add a name
  // here.
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "away", "busy", "good", "kept", "setid"}));
}
