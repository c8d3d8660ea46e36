// Every test process gets its own temporary HOME, XDG folders, TMPDIR and program folder, so no test
// touches the real user's files and parallel tests never share state on disk. SDL runs on its dummy drivers and
// message boxes print.
#include "platform/testing.h"
#include "platform/win32/internal.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

namespace {
std::set<std::string> environment() {
  std::set<std::string> entries;
  for (char** entry = environ; *entry; ++entry) entries.insert(*entry);
  return entries;
}

std::string workingFolder() {
  char path[4096] = {};
  return getcwd(path, sizeof path) ? path : "";
}

std::string moduleFileName() {
  char path[MAX_PATH] = {};
  DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  return std::string(path, length < sizeof path ? length : 0);
}

// A whole test program runs in one process too: what one test leaves behind - a changed
// environment, working folder or program path, a window still open, the manual clock - fails that
// test, not the tests after it.
class LeftoverCheck : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    m_environment = environment();
    m_folder = workingFolder();
    m_program = moduleFileName();
    m_windows = qpLocalWindows().size();
    m_manualClock = qpTestClockIsManual();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    std::set<std::string> now = environment();
    for (const std::string& entry : m_environment) {
      EXPECT_EQ(now.count(entry), 1u) << "the test changed or removed the environment's " << entry;
    }
    for (const std::string& entry : now) {
      EXPECT_EQ(m_environment.count(entry), 1u) << "the test left " << entry << " in the environment";
    }
    EXPECT_EQ(workingFolder(), m_folder) << "the test left another working folder";
    EXPECT_EQ(moduleFileName(), m_program) << "the test left another program path";
    EXPECT_EQ(qpLocalWindows().size(), m_windows) << "the test left windows open";
    EXPECT_EQ(qpTestClockIsManual(), m_manualClock) << "the test left the clock manual or real";
  }

  std::set<std::string> m_environment;
  std::string m_folder;
  std::string m_program;
  size_t m_windows = 0;
  bool m_manualClock = false;
};

std::string g_programName;
}  // namespace

namespace qp2dtest {
void restoreModuleFileName() { qpTestSetModuleFileName(programFolder() + g_programName); }
}  // namespace qp2dtest

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new LeftoverCheck);
  // Death tests fork; "threadsafe" re-executes the binary so the child starts clean.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string program = moduleFileName();
  g_programName = program.substr(program.rfind('/') + 1);

  // A child started by a test, or a death test's child, shares its parent's folders (HOME is
  // <root>/home).
  if (std::getenv("QP2D_TEST_CHILD") || !GTEST_FLAG_GET(internal_run_death_test).empty()) {
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    if (home.size() > 5 && home.compare(home.size() - 5, 5, "/home") == 0) {
      qp2dtest::setTestRoot(home.substr(0, home.size() - 5));
      qp2dtest::restoreModuleFileName();
    }
    return RUN_ALL_TESTS();
  }

  char pattern[] = "/tmp/qp2d-test-XXXXXX";
  const char* root = mkdtemp(pattern);
  if (!root) return 2;
  std::string base = root;
  for (const char* sub : {"/home", "/home/.local", "/home/.local/share", "/home/.config", "/home/.cache", "/run", "/tmp",
                          "/program"}) {
    mkdir((base + sub).c_str(), 0700);
  }
  setenv("HOME", (base + "/home").c_str(), 1);
  setenv("XDG_DATA_HOME", (base + "/home/.local/share").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (base + "/home/.config").c_str(), 1);
  setenv("XDG_CACHE_HOME", (base + "/home/.cache").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (base + "/run").c_str(), 1);
  setenv("TMPDIR", (base + "/tmp").c_str(), 1);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("QP2D_MSGBOX", "print", 1);
  qp2dtest::setTestRoot(base);
  // The engine keeps the program's folder from its first use: every test sees one private program
  // folder, in a process of its own or in a whole run, and what is saved beside the program stays
  // in the test's folders.
  qp2dtest::restoreModuleFileName();

  int result = RUN_ALL_TESTS();
  if (!std::getenv("QP2D_KEEP_TEST_DIR")) qp2dtest::removeTree(base);
  return result;
}
