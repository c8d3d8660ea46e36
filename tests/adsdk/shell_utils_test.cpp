/*
 * Checks BrowseForFolder and CreateShortcut. The folder tests swap in chooser with
 * qpTestSetFolderPicker. chooser records the title and starting folder it was given in globals and
 * returns g_answer, so a test sets g_answer before each call and reads the globals afterwards. The
 * picker is reset to nullptr at the end so later tests get the default one. The shortcut test
 * checks that a shortcut is a symbolic link to its target, named after its title with ".lnk", in
 * the special folder.
 */
#include "adsdk/shell_utils.h"
#include "platform/testing.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {
std::string g_seenTitle;
std::string g_seenInitial;
std::string g_answer;

// State shared between the picker and the test that installs it.
std::string chooser(const std::string& title, const std::string& initial) {
  g_seenTitle = title;
  g_seenInitial = initial;
  return g_answer;
}
}  // namespace

TEST(BrowseForFolder, OpensOnTheInitialFolderAndReturnsTheChoice) {
  std::string chosen = qp2dtest::makeTempDir("chosen");
  // Drops makeTempDir's trailing slash so the answer compares equal to the path written back.
  chosen.pop_back();
  qpTestSetFolderPicker(&chooser);
  char path[MAX_PATH] = "";

  g_answer = chosen;
  EXPECT_TRUE(BrowseForFolder(path, "/start/here", true, "Pick one"));
  EXPECT_EQ(path, chosen);
  EXPECT_EQ(g_seenInitial, "/start/here");
  EXPECT_EQ(g_seenTitle, "Pick one");

  // A null title and a null starting folder reach the picker as "Select Directory..." and an empty
  // string.
  EXPECT_TRUE(BrowseForFolder(path, nullptr, false, nullptr));
  EXPECT_EQ(g_seenTitle, "Select Directory...");
  EXPECT_EQ(g_seenInitial, "");

  struct Case {
    const char* label;
    std::string answer;
  } refusals[] = {
      {"cancelled", ""},
      {"not a folder", chosen + "/missing"},
      {"too long", "/" + std::string(MAX_PATH, 'x')},
  };
  for (const Case& c : refusals) {
    g_answer = c.answer;
    EXPECT_FALSE(BrowseForFolder(path, nullptr, true, nullptr)) << c.label;
  }
  // A null buffer is refused before any picker is asked.
  EXPECT_FALSE(BrowseForFolder(nullptr, nullptr, true, nullptr));
  // Resets the picker so the next test reaches the default one.
  qpTestSetFolderPicker(nullptr);
}

TEST(BrowseForFolder, AnswersCancelledWithoutADisplay) {
  // With both display variables unset, the default picker is not shown and the call returns false,
  // as a cancel would.
  qp2dtest::ScopedEnv display("DISPLAY", nullptr);
  qp2dtest::ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  char path[MAX_PATH] = "";
  EXPECT_FALSE(BrowseForFolder(path, "/tmp", true, nullptr));
}

TEST(CreateShortcut, LinksTheTargetFromTheSpecialFolder) {
  std::string folder = qp2dtest::makeTempDir("shortcut");
  std::string target = folder + "demo.exe";
  qp2dtest::writeFile(target, "program");
  char desktop[MAX_PATH];
  // TRUE asks for the folder to be made if it is missing.
  ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, desktop, CSIDL_DESKTOPDIRECTORY, TRUE));
  std::string link = std::string(desktop) + "/Demo.lnk";

  EXPECT_FALSE(CreateShortcut((folder + "missing.exe").c_str(), "Missing", CSIDL_DESKTOPDIRECTORY));
  EXPECT_FALSE(qp2dtest::fileExists(std::string(desktop) + "/Missing.lnk"));
  EXPECT_FALSE(CreateShortcut(target.c_str(), "Demo", 0x7F));  // unknown folder

  ASSERT_TRUE(CreateShortcut(target.c_str(), "Demo", CSIDL_DESKTOPDIRECTORY));
  // Reading through the link gives the target's content.
  EXPECT_EQ(qp2dtest::readFile(link), "program");
  char pointsAt[MAX_PATH] = {};
  // sizeof - 1 keeps the zeroed last byte as the terminator, since readlink adds none.
  ASSERT_GT(readlink(link.c_str(), pointsAt, sizeof pointsAt - 1), 0);
  EXPECT_EQ(std::string(pointsAt), target);

  // Made again, it is replaced and points at the new target.
  std::string other = folder + "other.exe";
  qp2dtest::writeFile(other, "other");
  ASSERT_TRUE(CreateShortcut(other.c_str(), "Demo", CSIDL_DESKTOPDIRECTORY));
  // The second call replaced the link, which now reads as the other target.
  EXPECT_EQ(qp2dtest::readFile(link), "other");
}
