// Small helpers shared by every test program: the per-process temporary folder and whole-file reads
// and writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qp2dtest {

// The per-process temporary root (HOME is <root>/home).
const std::string& testRoot();
void setTestRoot(const std::string& root);
// A fresh folder under the root, ending with "/".
std::string makeTempDir(const std::string& name = "dir");
// The folder the program seems to run from (<root>/program/, as GetModuleFileNameA tells it in test
// programs), ending with "/".
std::string programFolder();
// Empties it of what a test saved there.
void clearProgramFolder();
// Test programs only: GetModuleFileNameA tells the program's own name in that folder again.
void restoreModuleFileName();
void removeTree(const std::string& path);

bool writeFile(const std::string& path, const std::string& data);
bool writeFile(const std::string& path, const std::vector<uint8_t>& data);
std::string readFile(const std::string& path);
// The file's lines without their line ends; none for a missing file.
std::vector<std::string> readLines(const std::string& path);
bool fileExists(const std::string& path);

// Runs this test program again as a child process with only the tests matching filter, in the same
// folders and with QP2D_TEST_CHILD set. Returns its exit status (-1 when it did not exit normally).
int runSelfAsChild(const std::string& filter);
// Starts program with args, its standard output and error sent to /dev/null (a child left behind by
// a failed test must not hold the test's output open: the runner waits for it). -1 on failure.
int spawnQuiet(const std::string& program, const std::vector<std::string>& args);

// True inside such a child.
bool isTestChild();

// Sets an environment variable, or removes it given null, until the end of the scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string m_name;
  bool m_had = false;
  std::string m_old;
};

// Waits, polling, until condition() holds or the seconds pass. For state another thread or process
// changes; never a fixed sleep.
template <typename Condition>
bool waitUntil(Condition condition, double seconds = 10.0);

// Strips "[hh:mm:ss:mmm] " from a log line, when present (fields may be negative).
std::string stripStamp(const std::string& line);

// A parameterised test's name from its row's words: run together, each capitalised ("a box's lid" is
// "ABoxsLid").
std::string testNameOf(const char* words);

bool pollWait(double* remaining);
template <typename Condition>
bool waitUntil(Condition condition, double seconds) {
  while (!condition()) {
    if (!pollWait(&seconds)) return condition();
  }
  return true;
}

}  // namespace qp2dtest
