// Whole init steps in real host processes: each scenario lays out a host folder with the host
// program, the library and our implementation library, fills the update folders and runs the host.
#include "adsdk/processes.h"
#include "adsdk/version_info.h"
#include "tests/adsdk/adsdk_fixtures.h"
#include "tests/support/test_support.h"

#include "platform/win32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using qp2dtest::fileExists;
using qp2dtest::readFile;
using qp2dtest::writeFile;

namespace {
// Host commands: init with seven arguments, then zclose; a host whose library bound prints "init =
// 101" and "zclose = 102", one "command = result" line each.
const std::vector<std::string> kInit = {"init", "1", "2", "0", "0", "0", "0", "0", "zclose"};

class UpdateScenario : public ::testing::Test {
 protected:
  // Each call lays out a host folder with the v1 library and resets all three paths; tests call it
  // again mid-test to begin a fresh scenario.
  void SetUp() override {
    m_folder = qp2dtest::makeHostFolder("v1");
    m_download = m_folder + "ZorvaneUpdate/1_2/Downloaded/";
    m_backup = m_folder + "ZorvaneUpdate/1_2/Backup/";
  }

  static void makeFolder(const std::string& path) {
    // Makes each prefix ending before a slash, and the whole path: "/a/b/" gives mkdir of "/a",
    // "/a/b" and "/a/b/", with results ignored so existing folders are fine.
    for (size_t at = 1; at <= path.size(); ++at) {
      if (at == path.size() || path[at] == '/') mkdir(path.substr(0, at).c_str(), 0755);
    }
  }
  static void putLibrary(const std::string& variant, const std::string& folder, const char* name = "libZeqCommon.so") {
    makeFolder(folder);
    // An ASSERT in a void helper only leaves the helper; the calling test goes on with the failure
    // recorded.
    ASSERT_TRUE(CopyFileA(qp2dtest::zeqCommonFixture(variant).c_str(), (folder + name).c_str(), FALSE));
  }
  static void putFile(const std::string& path, const std::string& text) {
    // Makes the file's folder first, so nested paths such as "data/ads.dat" work.
    makeFolder(path.substr(0, path.rfind('/')));
    writeFile(path, text);
  }

  uint32_t installedVersion() const {
    return GetFileVersionLS((m_folder + "libZeqCommon.so").c_str(), nullptr, nullptr, nullptr, nullptr);
  }
  // The host's SDK log in the host folder, read afresh on each call.
  std::string log() const { return readFile(m_folder + "ZeqGameSDK.log"); }
  bool logged(const std::string& text) const { return log().find(text) != std::string::npos; }

  std::string m_folder;
  std::string m_download;
  std::string m_backup;
};
}  // namespace

TEST_F(UpdateScenario, NewerDownloadIsInstalledAndTheDownloadDeleted) {
  putLibrary("v2", m_download);
  putFile(m_download + "ZeqCommon.ini", "settings");
  putFile(m_download + "data/ads.dat", "ads");

  qp2dtest::HostResult run = qp2dtest::runHost(m_folder, kInit);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "init = 101\nzclose = 102\n");
  EXPECT_EQ(installedVersion(), 2u);
  EXPECT_EQ(readFile(m_folder + "ZeqCommon.ini"), "settings");
  EXPECT_EQ(readFile(m_folder + "data/ads.dat"), "ads");
  // After a full install the whole download folder is gone.
  EXPECT_FALSE(fileExists(m_download));
  EXPECT_TRUE(logged("SDK Start: Prepare for Updating..."));
  EXPECT_TRUE(logged("CZeqShellDLL::CopyUpdatePath: CopyFile " + m_download + "libZeqCommon.so ---> " + m_folder +
                     "libZeqCommon.so DONE!"));
  EXPECT_TRUE(logged("SDK Start : Delete Downloaded path (" + m_download + "), 1!"));
  EXPECT_TRUE(logged("CZeqShellDLL::OnBeforeInit RUNNING : CreateMutex "));
  EXPECT_TRUE(logged("SDK Start: DONE!"));
  EXPECT_FALSE(logged("OpenMutex"));  // logged at a level the logger never writes
}

TEST_F(UpdateScenario, UnzippedFolderIsPreferredAndDecides) {
  putLibrary("v2", m_download);
  putFile(m_download + "direct.ini", "direct");
  // Both the download folder and its Unzipped subfolder hold a newer library.
  putLibrary("v2", m_download + "Unzipped/");
  putFile(m_download + "Unzipped/unzipped.ini", "unzipped");
  EXPECT_EQ(qp2dtest::runHost(m_folder, kInit).status, 0);
  EXPECT_EQ(installedVersion(), 2u);
  EXPECT_TRUE(fileExists(m_folder + "unzipped.ini"));
  // Only the Unzipped folder's files are installed; files beside it are ignored.
  EXPECT_FALSE(fileExists(m_folder + "direct.ini"));
  EXPECT_FALSE(fileExists(m_download));

  // An unzipped folder without the library: the newer library beside it is not looked at.
  SetUp();
  putLibrary("v2", m_download);
  putFile(m_download + "Unzipped/other.ini", "other");
  EXPECT_EQ(qp2dtest::runHost(m_folder, kInit).status, 0);
  EXPECT_EQ(installedVersion(), 1u);
  // With no update done, the newer library beside the Unzipped folder stays in the download.
  EXPECT_TRUE(fileExists(m_download + "libZeqCommon.so"));
}

TEST_F(UpdateScenario, OnlyTheLastTwoVersionPartsMakeALibraryNewer) {
  putLibrary("v9", m_download);  // 9.9.0.1 against 1.0.0.1
  qp2dtest::HostResult run = qp2dtest::runHost(m_folder, kInit);
  EXPECT_EQ(run.out, "init = 101\nzclose = 102\n");
  EXPECT_EQ(GetFileVersionLS((m_folder + "libZeqCommon.so").c_str(), nullptr, nullptr, nullptr, nullptr), 1u);
  uint32_t fileMS = 0;
  GetFileVersionLS((m_folder + "libZeqCommon.so").c_str(), nullptr, &fileMS, nullptr, nullptr);
  EXPECT_EQ(fileMS, 0x00010000u);  // still the installed 1.0
  EXPECT_TRUE(fileExists(m_download + "libZeqCommon.so"));
  EXPECT_FALSE(logged("CopyUpdatePath"));
}

TEST_F(UpdateScenario, FailedLibraryCopyKeepsTheDownloadAndTheOldLibrary) {
  putFile(m_download + "ZeqCommon.ini", "settings");
  putLibrary("v2", m_download);
  // Files the host writes may not grow as large as the library: its copy fails, nothing else does.
  struct stat st {};
  ASSERT_EQ(stat((m_download + "libZeqCommon.so").c_str(), &st), 0);
  // The third argument caps the size of files the host may write, here half the library's size.
  qp2dtest::HostResult run = qp2dtest::runHost(m_folder, kInit, static_cast<long>(st.st_size / 2));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "init = 101\nzclose = 102\n");
  EXPECT_EQ(installedVersion(), 1u);
  EXPECT_TRUE(fileExists(m_download + "libZeqCommon.so"));
  EXPECT_TRUE(logged("CZeqShellDLL::CopyUpdatePath Failed for CopyFile (" + m_download + "libZeqCommon.so) Error: "));
  EXPECT_FALSE(logged("Delete Downloaded path"));
  EXPECT_FALSE(logged("SDK Restore"));
  // Nothing half-written is left beside the library.
  std::vector<std::string> leftovers;
  WIN32_FIND_DATAA data{};
  // The ".*" pattern lists only the dot-named entries of the host folder, which should be just "."
  // and "..".
  HANDLE search = FindFirstFileA((m_folder + ".*").c_str(), &data);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::string name = data.cFileName;
      if (name != "." && name != "..") leftovers.push_back(name);
    } while (FindNextFileA(search, &data));
    FindClose(search);
  }
  // gtest builds the failure message only when the check fails, so front() is read only from a
  // non-empty list.
  EXPECT_TRUE(leftovers.empty()) << leftovers.front();
}

TEST_F(UpdateScenario, IncompleteUpdateIsRestoredFromTheBackups) {
  putLibrary("nomove", m_download);  // 1.0.0.3 without MoveAdWindow
  // Backups carry a .bak suffix that the restore drops.
  putLibrary("v1", m_backup, "libZeqCommon.so.bak");
  putFile(m_backup + "ZeqCommon.ini.bak", "old settings");
  // A file without .bak is not a backup and is not restored.
  putFile(m_backup + "readme.txt", "not a backup");
  putFile(m_folder + "ZeqCommon.ini", "current settings");

  qp2dtest::HostResult run = qp2dtest::runHost(m_folder, kInit);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "init = 101\nzclose = 102\n");
  EXPECT_EQ(installedVersion(), 1u);
  // The backed-up settings replace the current ones.
  EXPECT_EQ(readFile(m_folder + "ZeqCommon.ini"), "old settings");
  EXPECT_FALSE(fileExists(m_folder + "readme.txt"));
  EXPECT_TRUE(logged("SDK Start: Failed for functions exported of SDK changed!"));
  EXPECT_TRUE(logged("SDK Restore: begin..."));
  EXPECT_TRUE(logged("SDK Restore: " + m_backup + "libZeqCommon.so.bak --> " + m_folder + "libZeqCommon.so DONE!"));
  EXPECT_TRUE(logged("SDK Restore: SDK restarting..."));
  EXPECT_TRUE(logged("SDK Restore: DONE!"));
  EXPECT_TRUE(logged("SDK Start: DONE!"));
  // The test expects at least two entries in the host's trace, in line with the logged restart.
  EXPECT_TRUE(qp2dtest::hostTrace(m_folder).size() >= 2);
}

TEST_F(UpdateScenario, IncompleteBackupFailsButKeepsWhatItBound) {
  putLibrary("nomove", m_download);
  // This backup lacks init and close, so the restore loads it but init still fails.
  putLibrary("noinitclose", m_backup, "libZeqCommon.so.bak");
  qp2dtest::HostResult run = qp2dtest::runHost(m_folder, {"init", "1", "2", "0", "0", "0", "0", "0", "focus", "1", "2",
                                                          "3", "zclose"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The init fails, yet the restored library stays loaded with the entries it has.
  EXPECT_EQ(run.out, "init = -1\nfocus = 115\nzclose = -1\n");
  EXPECT_TRUE(logged("SDK Restore: Loading functions Failed for m_pfnInit == NULL; m_pfnClose == NULL"));
  EXPECT_NE(run.err.find("[message box] 警告: 恢复广告组件失败"), std::string::npos) << run.err;
}

TEST_F(UpdateScenario, IncompleteLibraryWithoutBackupsShowsABoxAndFails) {
  putLibrary("nomove", m_download);
  qp2dtest::HostResult run = qp2dtest::runHost(m_folder, kInit);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "init = -1\nzclose = -1\n");
  // The two spaces after the colon are part of the logged text.
  EXPECT_TRUE(logged("SDK Restore:  Failed for no backup files in backup path: " + m_backup + "!"));
  EXPECT_NE(run.err.find("[message box] 警告: 升级广告组件失败"), std::string::npos) << run.err;

  // The incomplete library is now the installed one, but it never bound: its download stays, and the
  // next start still knows it has an update to undo.
  EXPECT_TRUE(fileExists(m_download + "libZeqCommon.so"));
  // A second run against the same folder tries the restore again.
  run = qp2dtest::runHost(m_folder, kInit);
  EXPECT_EQ(run.out, "init = -1\nzclose = -1\n");
  EXPECT_TRUE(logged("SDK Restore: begin..."));
  EXPECT_NE(run.err.find("[message box] 警告: 升级广告组件失败"), std::string::npos) << run.err;

  // An incomplete library that no update brought has nothing to restore, and the other box says so.
  m_folder = qp2dtest::makeHostFolder("nomove");
  run = qp2dtest::runHost(m_folder, kInit);
  EXPECT_EQ(run.out, "init = -1\nzclose = -1\n");
  EXPECT_TRUE(logged("SDK Restore: Failed for no valid backups, m_pfnMoveAdWindow == NULL!"));
  EXPECT_FALSE(logged("SDK Restore: begin..."));
  EXPECT_NE(run.err.find("[message box] 警告: 恢复广告组件失败"), std::string::npos) << run.err;
}

TEST_F(UpdateScenario, MissingLibraryIsTakenFromItsBackupBeforeLoading) {
  // With no installed library, the backup is copied in before loading.
  unlink((m_folder + "libZeqCommon.so").c_str());
  putLibrary("v2", m_backup, "libZeqCommon.so.bak");
  EXPECT_EQ(qp2dtest::runHost(m_folder, kInit).out, "init = 101\nzclose = 102\n");
  EXPECT_EQ(installedVersion(), 2u);
}

TEST_F(UpdateScenario, SecondHostOfTheSamePathDoesNotUpdateWhileTheFirstRuns) {
  // The first host stops at "hold" after init and keeps running until released.
  qp2dtest::HostProcess first(m_folder, {"init", "1", "2", "0", "0", "0", "0", "0", "hold", "zclose"});
  // Waits for "holding" so the first host is surely running before the update is planted.
  ASSERT_TRUE(first.waitForOutput("holding"));
  putLibrary("v2", m_download);

  qp2dtest::HostResult second = qp2dtest::runHost(m_folder, kInit);
  EXPECT_EQ(second.out, "init = 101\nzclose = 102\n");
  // The second host finds the first one running on the same folder and leaves the download alone.
  EXPECT_TRUE(logged("SDK Start : Can not update SDK for already in using!"));
  EXPECT_FALSE(logged("Prepare for Updating"));
  EXPECT_EQ(installedVersion(), 1u);
  EXPECT_TRUE(fileExists(m_download + "libZeqCommon.so"));

  first.release();
  // finish waits for the first host to end; its output shows the hold between the two commands.
  EXPECT_EQ(first.finish().out, "init = 101\nholding\nzclose = 102\n");
  // With the first host gone the update goes in.
  EXPECT_EQ(qp2dtest::runHost(m_folder, kInit).out, "init = 101\nzclose = 102\n");
  EXPECT_EQ(installedVersion(), 2u);
}

TEST_F(UpdateScenario, UpdaterIsEndedBeforeTheCopy) {
  std::string updater = m_folder + "Uplatch.exe";
  // A copy of /bin/sleep under the updater's name, so it is found by that name among processes.
  ASSERT_TRUE(CopyFileA("/bin/sleep", updater.c_str(), FALSE));
  pid_t pid = qp2dtest::spawnQuiet(updater, {"300"});
  ASSERT_GT(pid, 0);
  // Waits until the process is seen by name before planting the update.
  ASSERT_TRUE(qp2dtest::waitUntil([] { return CountProcessesByName("Uplatch.exe") > 0; }));
  putLibrary("v2", m_download);

  EXPECT_EQ(qp2dtest::runHost(m_folder, kInit).out, "init = 101\nzclose = 102\n");
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // The host ended the updater with SIGKILL before copying; waitpid also reaps it.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(installedVersion(), 2u);
}

TEST_F(UpdateScenario, PlantedLinksAndOpenFoldersAreNeverInstalledFrom) {
  std::string outside = qp2dtest::makeTempDir("outside");
  writeFile(outside + "secret.ini", "secret");
  mkdir((outside + "inner").c_str(), 0755);
  writeFile(outside + "inner/file", "inner");
  putLibrary("v2", m_download);
  // A link to a file and a link to a folder are planted among the download's files.
  ASSERT_EQ(symlink((outside + "secret.ini").c_str(), (m_download + "evil.ini").c_str()), 0);
  ASSERT_EQ(symlink((outside + "inner").c_str(), (m_download + "evildir").c_str()), 0);

  EXPECT_EQ(qp2dtest::runHost(m_folder, kInit).out, "init = 101\nzclose = 102\n");
  EXPECT_EQ(installedVersion(), 2u);
  EXPECT_FALSE(fileExists(m_folder + "evil.ini"));
  EXPECT_FALSE(fileExists(m_folder + "evildir"));
  // The download folder is deleted even though it held links.
  EXPECT_FALSE(fileExists(m_download));
  // Deleting the download removed the links, not what they point at.
  EXPECT_EQ(readFile(outside + "secret.ini"), "secret");
  EXPECT_EQ(readFile(outside + "inner/file"), "inner");

  // A library that is a link, and a download folder anyone may write to, are not installed.
  SetUp();
  makeFolder(m_download);
  // The library itself is a link to the fixture.
  ASSERT_EQ(symlink(qp2dtest::zeqCommonFixture("v2").c_str(), (m_download + "libZeqCommon.so").c_str()), 0);
  EXPECT_EQ(qp2dtest::runHost(m_folder, kInit).out, "init = 101\nzclose = 102\n");
  EXPECT_EQ(installedVersion(), 1u);

  SetUp();
  putLibrary("v2", m_download);
  // A download folder anyone may write is refused, and its files stay.
  chmod(m_download.c_str(), 0777);
  EXPECT_EQ(qp2dtest::runHost(m_folder, kInit).out, "init = 101\nzclose = 102\n");
  EXPECT_EQ(installedVersion(), 1u);
  EXPECT_TRUE(fileExists(m_download + "libZeqCommon.so"));
}

TEST_F(UpdateScenario, LinkedFoldersOnTheWayToTheDownloadAreNeitherFollowedNorDeletedThrough) {
  // Each folder on the way may be the link; behind it, a user's own folder that looks like the rest
  // of the way with a newer library in it.
  for (std::string linked : {"ZorvaneUpdate", "ZorvaneUpdate/1_2", "ZorvaneUpdate/1_2/Downloaded"}) {
    SetUp();
    std::string outside = qp2dtest::makeTempDir("users");
    // The part of the way below the link: for "ZorvaneUpdate" it is "1_2/Downloaded/", for the
    // full path it is empty.
    std::string below = std::string("ZorvaneUpdate/1_2/Downloaded/").substr(linked.size() + 1);
    putLibrary("v2", outside + below);
    putFile(outside + below + "notes.txt", "the user's notes");
    size_t parent = linked.rfind('/');
    // The link's own parent folder must exist before symlink can make the link.
    if (parent != std::string::npos) makeFolder(m_folder + linked.substr(0, parent));
    // The link points at the user's folder, whose layout below matches the rest of the real way.
    ASSERT_EQ(symlink(outside.c_str(), (m_folder + linked).c_str()), 0);

    EXPECT_EQ(qp2dtest::runHost(m_folder, kInit).out, "init = 101\nzclose = 102\n") << linked;
    EXPECT_EQ(installedVersion(), 1u) << linked;
    EXPECT_FALSE(fileExists(m_folder + "notes.txt")) << linked;
    EXPECT_EQ(readFile(outside + below + "notes.txt"), "the user's notes") << linked;
    EXPECT_TRUE(fileExists(outside + below + "libZeqCommon.so")) << linked;
    // The log names the linked part of the way.
    EXPECT_TRUE(logged(m_folder + linked + " is a link!")) << linked << "\n" << log();
  }
}

TEST_F(UpdateScenario, DownloadsOthersMayWriteAreRefusedAndInstalledFilesGetOneMode) {
  putLibrary("v2", m_download);
  const struct {
    const char* name;
    mode_t mode;
  } files[] = {{"open.ini", 0666}, {"group.ini", 0664}, {"setid.dat", 06755}, {"data/open.dat", 0646},
               {"data/plain.dat", 0600}};
  for (const auto& file : files) {
    putFile(m_download + file.name, file.name);
    ASSERT_EQ(chmod((m_download + file.name).c_str(), file.mode), 0);
  }
  EXPECT_EQ(qp2dtest::runHost(m_folder, kInit).out, "init = 101\nzclose = 102\n");
  EXPECT_EQ(installedVersion(), 2u);
  for (const char* refused : {"open.ini", "group.ini", "data/open.dat"}) {
    EXPECT_FALSE(fileExists(m_folder + refused)) << refused;
  }
  for (const char* installed : {"libZeqCommon.so", "setid.dat", "data/plain.dat"}) {
    struct stat st {};
    ASSERT_EQ(lstat((m_folder + installed).c_str(), &st), 0) << installed;
    // Every installed file gets 0755 whatever its source mode: 06755 loses its setid bits and 0600
    // is widened.
    EXPECT_EQ(st.st_mode & 07777, 0755u) << installed;
  }

  // A library others may write is not installed at all.
  SetUp();
  putLibrary("v2", m_download);
  // 0775 lets the group write, so the library is refused and no update happens.
  ASSERT_EQ(chmod((m_download + "libZeqCommon.so").c_str(), 0775), 0);
  EXPECT_EQ(qp2dtest::runHost(m_folder, kInit).out, "init = 101\nzclose = 102\n");
  EXPECT_EQ(installedVersion(), 1u);
  EXPECT_TRUE(fileExists(m_download + "libZeqCommon.so"));
}

TEST_F(UpdateScenario, BackupsAreCheckedAsDownloadsAreOnEveryPath) {
  std::string outside = qp2dtest::makeTempDir("users");
  // A newer library outside the host folder, which the link cases point at.
  putLibrary("v2", outside);
  // A missing library is not taken from a backup that is a link, that others may write, or that
  // lies behind a linked backup folder.
  struct Case {
    const char* label;
    // Lays out this case's bad backup.
    std::function<void()> plant;
    // Text the log must hold that names the reason.
    std::string why;
  } cases[] = {
      {"linked file",
       [&] {
         makeFolder(m_backup);
         ASSERT_EQ(symlink((outside + "libZeqCommon.so").c_str(), (m_backup + "libZeqCommon.so.bak").c_str()), 0);
       },
       "Backup/libZeqCommon.so.bak is a link!"},
      {"open file",
       [&] {
         putLibrary("v2", m_backup, "libZeqCommon.so.bak");
         ASSERT_EQ(chmod((m_backup + "libZeqCommon.so.bak").c_str(), 0666), 0);
       },
       "Backup/libZeqCommon.so.bak is writable by group or others!"},
      {"linked folder",
       [&] {
         makeFolder(m_folder + "ZorvaneUpdate/1_2");
         // The linked folder needs a .bak library inside it to look like a backup folder.
         ASSERT_TRUE(CopyFileA((outside + "libZeqCommon.so").c_str(), (outside + "libZeqCommon.so.bak").c_str(), FALSE));
         ASSERT_EQ(symlink(outside.c_str(), (m_folder + "ZorvaneUpdate/1_2/Backup").c_str()), 0);
       },
       "ZorvaneUpdate/1_2/Backup is a link!"},
  };
  for (const Case& c : cases) {
    SetUp();
    // Each case starts with the library missing, so the host must turn to the backup.
    unlink((m_folder + "libZeqCommon.so").c_str());
    c.plant();
    // The backup is refused and nothing binds, so init and zclose both answer -1.
    EXPECT_EQ(qp2dtest::runHost(m_folder, kInit).out, "init = -1\nzclose = -1\n") << c.label;
    EXPECT_FALSE(fileExists(m_folder + "libZeqCommon.so")) << c.label;
    EXPECT_TRUE(logged("SDK Start: Refused (")) << c.label << "\n" << log();
    EXPECT_TRUE(logged(c.why)) << c.label << "\n" << log();
  }

  // The restore after an incomplete update holds to the same rule.
  SetUp();
  putLibrary("nomove", m_download);
  makeFolder(m_folder + "ZorvaneUpdate/1_2");
  ASSERT_EQ(symlink(outside.c_str(), (m_folder + "ZorvaneUpdate/1_2/Backup").c_str()), 0);
  EXPECT_EQ(qp2dtest::runHost(m_folder, kInit).out, "init = -1\nzclose = -1\n");
  EXPECT_EQ(installedVersion(), 3u);
  EXPECT_TRUE(logged("SDK Restore: Refused (" + m_backup + "): " + m_folder + "ZorvaneUpdate/1_2/Backup is a link!"));
  EXPECT_TRUE(logged("SDK Restore:  Failed for no backup files in backup path: " + m_backup + "!"));
}

TEST_F(UpdateScenario, UpdateThatNeverLoadsOrBindsIsRestoredEvenAfterACrash) {
  // The host dies as it loads the incomplete update, before any restore could begin.
  putLibrary("nomove", m_download);
  putLibrary("v1", m_backup, "libZeqCommon.so.bak");
  // The environment entry makes the host die while loading; run.signal reports what ended it.
  qp2dtest::HostResult run = qp2dtest::runHost(m_folder, kInit, 0, {"ZEQ_TEST_CRASH_ON_LOAD=1"});
  EXPECT_EQ(run.signal, SIGKILL) << run.out << run.err;
  // The copy had already happened, so the incomplete library is installed.
  EXPECT_EQ(installedVersion(), 3u);
  EXPECT_TRUE(fileExists(m_download + "libZeqCommon.so"));  // kept until a library has bound

  // The next start finishes what the crashed one began: the backups go back in.
  run = qp2dtest::runHost(m_folder, kInit);
  EXPECT_EQ(run.out, "init = 101\nzclose = 102\n") << log();
  EXPECT_EQ(installedVersion(), 1u);
  EXPECT_TRUE(logged("SDK Restore: DONE!"));
  // Once the restored library has bound, the download is finally deleted.
  EXPECT_TRUE(logged("SDK Start : Delete Downloaded path (" + m_download + "), 1!"));
  EXPECT_FALSE(fileExists(m_download));

  // A newer library that does not load at all is restored too.
  SetUp();
  putLibrary("unloadable", m_download);
  putLibrary("v1", m_backup, "libZeqCommon.so.bak");
  run = qp2dtest::runHost(m_folder, kInit);
  EXPECT_EQ(run.out, "init = 101\nzclose = 102\n") << log();
  EXPECT_EQ(installedVersion(), 1u);
  // A library that fails to load is logged with its path and error code, then restored from the
  // backup.
  EXPECT_TRUE(logged("SDK Start: Failed for LoadLibrary " + m_folder + "libZeqCommon.so failure: 126!"));
  EXPECT_TRUE(logged("SDK Restore: DONE!"));
  EXPECT_FALSE(fileExists(m_download));
}

TEST_F(UpdateScenario, UpdateCountsAsAppliedOnlyWhenEveryCopySucceeded) {
  // A folder stands where one file of the update has to go, at the top or further down.
  for (std::string blocked : {"ZeqCommon.ini", "data/ads.dat"}) {
    SetUp();
    putLibrary("v2", m_download);
    putFile(m_download + "ZeqCommon.ini", "settings");
    putFile(m_download + "data/ads.dat", "ads");
    // A folder holding a file sits where the update must put a file.
    putFile(m_folder + blocked + "/in_the_way", "");

    EXPECT_EQ(qp2dtest::runHost(m_folder, kInit).out, "init = 101\nzclose = 102\n") << blocked;
    EXPECT_EQ(installedVersion(), 1u) << blocked;
    EXPECT_TRUE(fileExists(m_download + "libZeqCommon.so")) << blocked;
    // Copying deletes the destination first, and that delete fails on the folder.
    EXPECT_TRUE(logged("Failed for DeleteFile (" + m_folder + blocked + ") Error: ")) << blocked << "\n" << log();
    EXPECT_FALSE(logged("Delete Downloaded path")) << blocked;

    // Once nothing is in the way, the next start installs the whole update.
    qp2dtest::removeTree(m_folder + blocked);
    EXPECT_EQ(qp2dtest::runHost(m_folder, kInit).out, "init = 101\nzclose = 102\n") << blocked;
    EXPECT_EQ(installedVersion(), 2u) << blocked;
    // The formerly blocked place now holds the update's text.
    EXPECT_EQ(readFile(m_folder + blocked), blocked == "ZeqCommon.ini" ? "settings" : "ads");
    EXPECT_FALSE(fileExists(m_download)) << blocked;
  }
}

TEST_F(UpdateScenario, AnotherHostProgramUpdatingTheFolderKeepsThisOneFromCopying) {
  // Another host program of this folder (another name, so another instance mutex) is in the middle
  // of its update: it holds the update folder.
  putLibrary("v2", m_download);
  // O_CLOEXEC keeps this descriptor, and so the lock, from passing to the host.
  int updating = open((m_folder + "ZorvaneUpdate").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(updating, 0);
  // LOCK_NB makes the test fail at once, rather than wait, if the folder is already locked.
  ASSERT_EQ(flock(updating, LOCK_EX | LOCK_NB), 0);

  EXPECT_EQ(qp2dtest::runHost(m_folder, kInit).out, "init = 101\nzclose = 102\n");
  EXPECT_EQ(installedVersion(), 1u);
  EXPECT_TRUE(fileExists(m_download + "libZeqCommon.so"));
  EXPECT_TRUE(logged("SDK Start : Can not update SDK for already in using!"));
  EXPECT_FALSE(logged("CopyUpdatePath"));

  // Closing the only descriptor releases the flock, so the next run copies.
  close(updating);
  EXPECT_EQ(qp2dtest::runHost(m_folder, kInit).out, "init = 101\nzclose = 102\n");
  EXPECT_EQ(installedVersion(), 2u);
}

TEST_F(UpdateScenario, CallThatEntersTheLibraryAgainLeavesTheHostsFaultHandlerInPlace) {
  // The unzip entry calls back into the host's advertising library, whose call is guarded too;
  // afterwards a fault of the host's own must reach the host's own handler.
  qp2dtest::HostResult run = qp2dtest::runHost(
      m_folder, {"catchfaults", "init", "1", "2", "0", "0", "0", "0", "0", "unzip", "1", "2", "fault"}, 0,
      {"ZEQ_TEST_REENTER=1"});
  // No zclose line, since the run ends at the fault command.
  EXPECT_EQ(run.out, "init = 101\nunzip = 116\n");
  // Exit status 7 is what the test expects from the host's own handler; ending by signal means
  // that handler was not reached.
  EXPECT_EQ(run.status, 7) << "signal " << run.signal;
  EXPECT_NE(run.err.find("the host's fault handler ran"), std::string::npos) << run.err;
  std::vector<std::string> trace = qp2dtest::hostTrace(m_folder);
  // The reentered call left its result in the host's trace.
  EXPECT_NE(std::find(trace.begin(), trace.end(), "reentered = 117"), trace.end());
}

TEST_F(UpdateScenario, EveryRefusedDownloadIsLoggedOnceWithItsReason) {
  std::string outside = qp2dtest::makeTempDir("users");
  writeFile(outside + "secret.ini", "secret");
  putLibrary("v2", m_download);
  ASSERT_EQ(symlink((outside + "secret.ini").c_str(), (m_download + "link.ini").c_str()), 0);
  putFile(m_download + "open.ini", "open");
  chmod((m_download + "open.ini").c_str(), 0666);
  // A named pipe, which is not a regular file.
  ASSERT_EQ(mkfifo((m_download + "pipe").c_str(), 0600), 0);
  putFile(m_download + "data/group.dat", "group");
  chmod((m_download + "data/group.dat").c_str(), 0660);

  EXPECT_EQ(qp2dtest::runHost(m_folder, kInit).out, "init = 101\nzclose = 102\n");
  const std::string refusals[] = {
      m_download + "link.ini): " + m_download + "link.ini is a link!",
      m_download + "open.ini): " + m_download + "open.ini is writable by group or others!",
      m_download + "pipe): " + m_download + "pipe is not a regular file!",
      m_download + "data/group.dat): " + m_download + "data/group.dat is writable by group or others!",
  };
  std::string text = log();
  for (const std::string& refusal : refusals) {
    std::string line = "CZeqShellDLL::CopyUpdatePath Refused (" + refusal;
    size_t at = text.find(line);
    EXPECT_NE(at, std::string::npos) << line << "\n" << text;
    // Searching again past the first match must find nothing, so each refusal is logged once.
    EXPECT_EQ(text.find(line, at + 1), std::string::npos) << line;
  }
}
