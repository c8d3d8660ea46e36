/*
 * Gives tests a per-process temporary root and helpers on it: numbered folders, whole-file reads
 * and writes, tree removal, child processes of this program or of others, scoped environment
 * changes and a polling wait. Every path helper builds its path from the root at call time, so
 * setTestRoot must run first.
 */
#include "tests/support/test_support.h"

#include <cctype>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qp2dtest {
namespace {
// Stays "/tmp" until setTestRoot; the counter numbers the folders makeTempDir makes, so names
// never repeat within a process.
std::string g_root = "/tmp";
int g_counter = 0;
}  // namespace

const std::string& testRoot() { return g_root; }
void setTestRoot(const std::string& root) { g_root = root; }

std::string programFolder() { return g_root + "/program/"; }

void clearProgramFolder() {
  // Without the separator, so that a file standing in the folder's place goes too.
  removeTree(g_root + "/program");
  mkdir(programFolder().c_str(), 0700);
}

std::string makeTempDir(const std::string& name) {
  // For example the third call with "log" gives <root>/log-3/; a failing mkdir is not reported.
  std::string path = g_root + "/" + name + "-" + std::to_string(++g_counter);
  mkdir(path.c_str(), 0755);
  return path + "/";
}

void removeTree(const std::string& path) {
  struct stat st {};
  // lstat, not stat: a symbolic link is unlinked itself rather than followed; a missing path is
  // left alone.
  if (lstat(path.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    if (DIR* dir = opendir(path.c_str())) {
      while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        removeTree(path + "/" + name);
      }
      closedir(dir);
    }
    rmdir(path.c_str());
  } else {
    unlink(path.c_str());
  }
}

bool writeFile(const std::string& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  return static_cast<bool>(out);
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& data) {
  return writeFile(path, std::string(data.begin(), data.end()));
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> readLines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream in(readFile(path));
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

bool fileExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

std::string testNameOf(const char* words) {
  std::string name;
  bool capital = true;
  for (const char* c = words; *c; ++c) {
    // Apostrophes are dropped without ending the word; any other non-alphanumeric character ends
    // one, so "two-word case" gives "TwoWordCase".
    if (*c == '\'') continue;
    if (!std::isalnum(static_cast<unsigned char>(*c))) {
      capital = true;
      continue;
    }
    name += capital ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
    capital = false;
  }
  return name;
}

std::string stripStamp(const std::string& line) {
  // A test's manual clock may stand before the log's start, which gives fields like "-03".
  if (line.empty() || line[0] != '[') return line;
  const size_t end = line.find("] ");
  // The stamp counts only when the first character after the '[' that is not a digit, colon or
  // minus starts "] ": "[12:00:01:005] hello" gives "hello", while "[warn] x" stays as it is.
  if (end == std::string::npos || line.find_first_not_of("0123456789:-", 1) != end) return line;
  return line.substr(end + 2);
}

int runSelfAsChild(const std::string& filter) {
  std::string filterArg = "--gtest_filter=" + filter;
  char self[] = "/proc/self/exe";
  char* argv[] = {self, &filterArg[0], nullptr};
  // Set in this process only for the spawn, so environ hands it to the child, then removed again.
  setenv("QP2D_TEST_CHILD", "1", 1);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, self, nullptr, nullptr, argv, environ);
  unsetenv("QP2D_TEST_CHILD");
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int spawnQuiet(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // posix_spawn takes char* words, so argv points into the strings held in words, which outlive
  // the call.
  for (std::string& word : words) argv.push_back(&word[0]);
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int result = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The child is not waited for here; the caller gets its pid.
  return result == 0 ? static_cast<int>(pid) : -1;
}

bool isTestChild() { return std::getenv("QP2D_TEST_CHILD") != nullptr; }

ScopedEnv::ScopedEnv(const char* name, const char* value) : m_name(name) {
  // The old value is copied before setenv or unsetenv can change the string getenv returned.
  if (const char* old = std::getenv(name)) {
    m_had = true;
    m_old = old;
  }
  if (value) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

ScopedEnv::~ScopedEnv() {
  if (m_had) {
    setenv(m_name.c_str(), m_old.c_str(), 1);
  } else {
    unsetenv(m_name.c_str());
  }
}

bool pollWait(double* remaining) {
  if (*remaining <= 0) return false;
  usleep(2000);
  *remaining -= 0.002;
  return true;
}

}  // namespace qp2dtest
