/*
 * Tests per-program instance naming and finding processes by name. MakeInstanceMutexName builds a
 * name from the program path set through qpTestSetModuleFileName, turning separators into dots as
 * the cases show and appending the base after a dot. The process tests start copies of sleep under
 * a chosen executable name, then count and kill them by that name. ChildReaper kills and reaps
 * every started child even when an assertion ends a test early.
 */
#include "adsdk/processes.h"
#include "adsdk/zeq_shell.h"
#include "platform/testing.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
const char kBase[] = "Zorvane_2.0ZeqCommonUsing_InstanceMutex";

// Sets the module path the shell reads, builds the name, then restores the real path so later
// tests are unaffected.
std::string mutexNameFor(const std::string& program) {
  qpTestSetModuleFileName(program);
  CZeqShellDLL shell;
  char name[MAX_PATH];
  shell.MakeInstanceMutexName(name, kBase);
  qp2dtest::restoreModuleFileName();
  return name;
}

// A copy of sleep running under another executable name, as a child of the test.
pid_t startNamed(const std::string& folder, const std::string& name) {
  std::string program = folder + name;
  // FALSE lets the copy overwrite an earlier one of the same name.
  if (!CopyFileA("/bin/sleep", program.c_str(), FALSE)) return -1;
  return qp2dtest::spawnQuiet(program, {"300"});
}

// Ends and reaps the children a test started, however the test ends.
struct ChildReaper {
  std::vector<pid_t> pids;
  ~ChildReaper() {
    for (pid_t pid : pids) {
      if (pid <= 0) continue;
      // SIGKILL then waitpid, so no zombie outlives the test; a pid of 0 or below marks a failed
      // start.
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
};

char processState(pid_t pid) {
  std::string text = qp2dtest::readFile("/proc/" + std::to_string(pid) + "/stat");
  // The state letter follows the last ')' and a space, because the command name in parentheses may
  // itself hold spaces or parentheses; a missing or short file gives '?'.
  size_t close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() ? text[close + 2] : '?';
}
}  // namespace

TEST(InstanceMutexName, IsThePathWithDotsAndTheBaseName) {
  std::string tail = std::string(".") + kBase;
  struct Case {
    std::string program;
    std::string name;
  } cases[] = {
      {"X:\\Games\\Demo\\demo.exe", "B:.Games.Demo.demo.exe" + tail},
      {"X:/Games/Demo/demo.exe", "B:.Games.Demo.demo.exe" + tail},
      {"x:\\Games\\Demo\\demo.exe", "B:.Games.Demo.demo.exe" + tail},
      {"C:\\a", "E:.a" + tail},
      {"/opt/games/host", "/opt.games.host" + tail},
  };
  for (const Case& c : cases) EXPECT_EQ(mutexNameFor(c.program), c.name) << c.program;

  std::string deep = "/" + std::string(240, 'd') + "/host";
  std::string name = mutexNameFor(deep);
  // The path is 1 + 240 + 5 characters, and the dots and base push the name past MAX_PATH, so it
  // is cut to MAX_PATH - 1 characters with its start kept.
  EXPECT_EQ(name.size(), static_cast<size_t>(MAX_PATH - 1));
  EXPECT_EQ(name.compare(0, 20, "/" + std::string(19, 'd')), 0);
}

TEST(Processes, AreCountedByExactNameWithoutZombiesAndEndedOneByOne) {
  std::string folder = qp2dtest::makeTempDir("processes");
  // The pid in the name keeps parallel runs from counting each other's children.
  std::string name = "QpCount" + std::to_string(getpid()) + ".exe";
  ChildReaper reaper;
  pid_t first = startNamed(folder, name);
  reaper.pids.push_back(first);
  ASSERT_GT(first, 0);
  ASSERT_TRUE(qp2dtest::waitUntil([&] { return CountProcessesByName(name.c_str()) == 1; }));
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  // Lookup matches the name exactly, case included, so the lowercase name neither counts nor kills
  // anything.
  EXPECT_EQ(CountProcessesByName(lower.c_str()), 0);
  EXPECT_EQ(KillProcessByName(lower.c_str()), 0);
  EXPECT_EQ(CountProcessesByName(name.c_str()), 1);

  pid_t second = startNamed(folder, name);
  reaper.pids.push_back(second);
  ASSERT_GT(second, 0);
  ASSERT_TRUE(qp2dtest::waitUntil([&] { return CountProcessesByName(name.c_str()) == 2; }));
  // Each kill ends one process, so two calls are needed for two children.
  EXPECT_EQ(KillProcessByName(name.c_str()), 1);
  ASSERT_TRUE(qp2dtest::waitUntil([&] { return CountProcessesByName(name.c_str()) == 1; }));
  EXPECT_EQ(KillProcessByName(name.c_str()), 1);
  // Both ended but not yet reaped: zombies still in /proc, not counted.
  ASSERT_TRUE(qp2dtest::waitUntil([&] { return processState(first) == 'Z' && processState(second) == 'Z'; }));
  EXPECT_EQ(CountProcessesByName(name.c_str()), 0);
  EXPECT_EQ(KillProcessByName(name.c_str()), 0);
  for (pid_t pid : {first, second}) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Each child died from the SIGKILL sent by KillProcessByName, since the reaper has not run
    // yet.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  }
  // Both children are reaped already, so the reaper must not kill or wait on pids that may be
  // reused.
  reaper.pids.clear();
}
