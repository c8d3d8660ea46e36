// Every test process gets its own temporary HOME, XDG folders and TMPDIR, so no test touches the
// real user's files and parallel tests never share state on disk. SDL runs on its dummy drivers and
// message boxes print.
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Death tests fork; "threadsafe" re-executes the binary so the child starts clean.
  GTEST_FLAG_SET(death_test_style, "threadsafe");

  // A child started by a test, or a death test's child, shares its parent's folders (HOME is
  // <root>/home).
  if (std::getenv("QP2D_TEST_CHILD") || !GTEST_FLAG_GET(internal_run_death_test).empty()) {
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    if (home.size() > 5 && home.compare(home.size() - 5, 5, "/home") == 0) {
      qp2dtest::setTestRoot(home.substr(0, home.size() - 5));
    }
    return RUN_ALL_TESTS();
  }

  char pattern[] = "/tmp/qp2d-test-XXXXXX";
  const char* root = mkdtemp(pattern);
  if (!root) return 2;
  std::string base = root;
  for (const char* sub : {"/home", "/home/.local", "/home/.local/share", "/home/.config", "/home/.cache", "/run", "/tmp"}) {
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

  int result = RUN_ALL_TESTS();
  if (!std::getenv("QP2D_KEEP_TEST_DIR")) qp2dtest::removeTree(base);
  return result;
}
