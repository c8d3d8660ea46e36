/*
 * Tests aFileServer's assign table: the folders it defines at construction from HOME,
 * XDG_DATA_HOME and TMPDIR, how manglePath replaces a known "name:" prefix and passes everything
 * else through, and the rules of setAssign, makeDir, deleteFile and the single instance.
 * Environment changes are made with ScopedEnv before the server is built. Failures are checked
 * through the lines LogCapture records.
 */
#include "engine/file/a_fileserver.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

using qp2dtest::LogCapture;

// home: is the program's folder, not $HOME. Every predefined folder ends in '/', so the rest of a
// path is appended as it is: "temp:x" becomes TMPDIR + "/x".
TEST(FileServer, DefinesHomeTempAndTheShellFolders) {
  aFileServer server;
  std::string home = getenv("HOME");
  std::string data = getenv("XDG_DATA_HOME");
  EXPECT_EQ(server.manglePath("home:"), getAppDirectory());
  EXPECT_EQ(server.manglePath("temp:x"), std::string(getenv("TMPDIR")) + "/x");
  EXPECT_EQ(server.manglePath("userprof:Saved Games/"), home + "/Saved Games/");
  EXPECT_EQ(server.manglePath("userappdata:a"), data + "/a");
  EXPECT_EQ(server.manglePath("allappdata:"), data + "/");
  EXPECT_EQ(server.manglePath("userdocs:"), home + "/Documents/");
  for (const char* name : {"home", "temp", "userprof", "userdocs", "usermusic", "uservideo", "userdesktop", "userstart",
                           "userprogs", "userappdata", "alldocs", "allmusic", "allvideo", "allstart", "allprogs",
                           "allappdata"}) {
    const std::string* folder = server.getAssign(name);
    ASSERT_NE(folder, nullptr) << name;
    EXPECT_EQ(folder->back(), '/') << name;
  }
}

// A temp folder of "/" is not used; the program folder is taken instead.
TEST(FileServer, ARootTempFolderMeansTheProgramFolder) {
  qp2dtest::ScopedEnv temp("TMPDIR", "/");
  aFileServer server;
  EXPECT_EQ(*server.getAssign("temp"), getAppDirectory());
}

TEST(FileServer, UnknownShellFoldersFallBackToTemp) {
  // Without a home no user folder can be named.
  qp2dtest::ScopedEnv home("HOME", nullptr);
  qp2dtest::ScopedEnv data("XDG_DATA_HOME", nullptr);
  aFileServer server;
  // userappdata falls back to temp as well once XDG_DATA_HOME is unset.
  EXPECT_EQ(*server.getAssign("userprof"), *server.getAssign("temp"));
  EXPECT_EQ(*server.getAssign("userappdata"), *server.getAssign("temp"));
}

// A prefix counts as an assign only when it is at least two characters long, so a drive letter,
// "a:b" and a leading ':' pass through unchanged and silently. An unknown prefix long enough is
// logged and returned as given. Only the first ':' splits, so "x:y" after data: is kept.
TEST(FileServer, ManglePathCases) {
  aFileServer server;
  server.setAssign("data", "/games/vesperdale/data/");
  LogCapture log;
  struct Case {
    const char* path;
    std::string expected;
    bool logged;
  } cases[] = {
      {"C:\\games\\x.png", "C:\\games\\x.png", false},
      {"plain.txt", "plain.txt", false},
      {"a:b", "a:b", false},
      {":rest", ":rest", false},
      {"data:", "/games/vesperdale/data/", false},
      {"data:gui/main.agui", "/games/vesperdale/data/gui/main.agui", false},
      {"data:x:y", "/games/vesperdale/data/x:y", false},
      {"nosuch:file", "nosuch:file", true},
  };
  for (const Case& c : cases) {
    log.clear();
    EXPECT_EQ(server.manglePath(c.path), c.expected) << c.path;
    EXPECT_EQ(log.contains(std::string("aFileServer::manglePath(") + c.path + ") not valid!"), c.logged) << c.path;
  }
}

// Names under two characters are refused and home cannot be redefined, but other predefined names
// such as temp can be replaced.
TEST(FileServer, SetAssignRules) {
  aFileServer server;
  LogCapture log;
  server.setAssign("x", "/a/");
  EXPECT_TRUE(log.contains("aFileServer::setAssign(x) less than 2 chars, ignored"));
  EXPECT_EQ(server.getAssign("x"), nullptr);

  server.setAssign("home", "/elsewhere/");
  EXPECT_TRUE(log.contains("aFileServer::setAssign(home) override failed!"));
  EXPECT_EQ(*server.getAssign("home"), getAppDirectory());

  // Values are resolved when defined: later changes of the assign they name do not reach them.
  std::string temp = *server.getAssign("temp");
  server.setAssign("cache", "temp:cache/");
  server.setAssign("temp", "/other/");
  EXPECT_EQ(server.manglePath("cache:f"), temp + "cache/f");

  log.clear();
  // The value is kept as given after logging, so "broken:" expands to the unresolved text.
  server.setAssign("broken", "undefined:sub/");
  EXPECT_TRUE(log.contains("aFileServer::manglePath(undefined:sub/) not valid!"));
  EXPECT_EQ(server.manglePath("broken:f"), "undefined:sub/f");

  // Redefining a name replaces it; the last value wins.
  server.setAssign("data", "/one/");
  server.setAssign("data", "/two/");
  EXPECT_EQ(server.manglePath("data:f"), "/two/f");
}

// makeDir creates each missing folder along the path in turn, and existing ones count as success.
TEST(FileServer, MakeDirCreatesEveryMissingFolder) {
  aFileServer server;
  LogCapture log;
  std::string root = qp2dtest::makeTempDir("mk");
  server.setAssign("box", root);
  EXPECT_TRUE(server.makeDir("box:a/b/c/"));
  EXPECT_TRUE(server.isDirectory("box:a/b/c"));
  // Without a final separator the last folder is made too; doubled separators are harmless.
  EXPECT_TRUE(server.makeDir("box:d//e"));
  EXPECT_TRUE(server.isDirectory("box:d/e"));
  // An existing folder is fine and silent.
  EXPECT_TRUE(server.makeDir("box:a/b"));
  EXPECT_TRUE(log.lines().empty());

  // A file where a folder should be: its children cannot be made.
  qp2dtest::writeFile(root + "f", "x");
  // The log names the path up to the folder that could not be made, here f/g below the plain file
  // f, followed by "...".
  EXPECT_FALSE(server.makeDir("box:f/g/h"));
  EXPECT_TRUE(log.contains("aFileServer::makeDir(" + root + "f/g...) failed!"));
  EXPECT_FALSE(server.isDirectory("box:f"));
}

// The second delete fails because the file is gone, and the log quotes the path as passed, not
// resolved.
TEST(FileServer, DeleteFileReportsFailure) {
  aFileServer server;
  LogCapture log;
  std::string root = qp2dtest::makeTempDir("del");
  server.setAssign("box", root);
  qp2dtest::writeFile(root + "gone.txt", "x");
  EXPECT_TRUE(server.deleteFile("box:gone.txt"));
  EXPECT_FALSE(qp2dtest::fileExists(root + "gone.txt"));
  EXPECT_FALSE(server.deleteFile("box:gone.txt"));
  EXPECT_TRUE(log.contains("aFileServer::deleteFile(box:gone.txt) failed!"));
}

// A second instance while one lives logs a failed assertion and does not take lpSingleton; once
// both are gone a destructor's assertion has been logged and lpSingleton is null.
TEST(FileServer, OneInstanceAtATime) {
  LogCapture log;
  {
    aFileServer first;
    EXPECT_EQ(aFileServer::lpSingleton, &first);
    aFileServer second;
    EXPECT_TRUE(log.contains("aFileServer::aFileServer: assertion failed: Singleton==0 (a_fileserver, line 50)"));
  }
  EXPECT_TRUE(log.contains("aFileServer::~aFileServer: assertion failed: Singleton (a_fileserver, line 85)"));
  EXPECT_EQ(aFileServer::lpSingleton, nullptr);
}
