// Process snapshots from /proc and ending processes with SIGKILL.
#include "platform/win32/processes.h"
#include "platform/win32/error.h"
#include "platform/win32/internal.h"

#include <cerrno>
#include <csignal>     // Required for: kill
#include <cstdlib>
#include <cstring>
#include <dirent.h>    // Required for: opendir
#include <fcntl.h>     // Required for: open
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
// The process list is taken once when the snapshot is created. next is the index Process32Next
// returns, and Process32First resets it to 0.
struct SnapshotHandle : QpHandle {
  std::vector<PROCESSENTRY32> entries;
  size_t next = 0;
};

// Holds only the pid, not the process itself, so the pid can name a different process by the time
// it is used.
struct ProcessHandle : QpHandle {
  pid_t pid = 0;
};

// An empty name gives the "/proc/<pid>/" directory itself, which ownedByCaller stats.
std::string procFile(pid_t pid, const char* name) { return "/proc/" + std::to_string(pid) + "/" + name; }

// A small /proc file read whole with plain calls: a process can end while it is read, and the read
// then fails (ESRCH) instead of throwing from a stream.
std::string readProcFile(pid_t pid, const char* name) {
  std::string text;
  int fd = open(procFile(pid, name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char buffer[1024];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    // Interrupted reads are retried; any other error or end of file stops, and what was read so
    // far is returned (empty when open failed).
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  return text;
}

// The state letter, parent and thread count from /proc/<pid>/stat; false when it has gone.
bool readStat(pid_t pid, char* state, DWORD* parent, DWORD* threads) {
  std::string text = readProcFile(pid, "stat");
  // The command name in parentheses may hold blanks and parentheses: the fields follow the last ")".
  size_t close = text.rfind(')');
  // close + 2 skips ") " to the state field. With "12 (a) b) S 1 …" the last ")" is the one after
  // b, so fields[0] is "S". fields[1] is the parent pid and fields[17] is stat's 20th field, the
  // thread count; at most 18 fields are split.
  if (close == std::string::npos || close + 2 >= text.size()) return false;
  std::vector<std::string> fields;
  size_t at = close + 2;
  while (at < text.size() && fields.size() < 18) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    fields.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  if (fields.size() < 18) return false;
  *state = fields[0].empty() ? '?' : fields[0][0];
  *parent = static_cast<DWORD>(std::strtoul(fields[1].c_str(), nullptr, 10));
  *threads = static_cast<DWORD>(std::strtoul(fields[17].c_str(), nullptr, 10));
  return true;
}

std::string executableName(pid_t pid) {
  char path[4096];
  ssize_t length = readlink(procFile(pid, "exe").c_str(), path, sizeof path - 1);
  if (length > 0) {
    std::string text(path, static_cast<size_t>(length));
    const std::string deleted = " (deleted)";
    // The kernel appends " (deleted)" to the link of an executable removed after start; it is cut
    // off before taking the base name.
    if (text.size() > deleted.size() && text.compare(text.size() - deleted.size(), deleted.size(), deleted) == 0) {
      text.resize(text.size() - deleted.size());
    }
    return text.substr(text.find_last_of('/') + 1);
  }
  // When the exe link cannot be read, the name falls back to comm, whose trailing newline is
  // dropped.
  std::string name = readProcFile(pid, "comm");
  return name.substr(0, name.find('\n'));
}

bool ownedByCaller(pid_t pid) {
  struct stat st {};
  // Compares the owner of the /proc/<pid> directory with the caller's effective uid.
  return stat(procFile(pid, "").c_str(), &st) == 0 && st.st_uid == geteuid();
}
}  // namespace

// Only process snapshots are supported, and the second argument is ignored.
HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD) {
  if (!(flags & TH32CS_SNAPPROCESS)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  DIR* proc = opendir("/proc");
  if (!proc) {
    qpSetLastErrorFromErrno();
    return INVALID_HANDLE_VALUE;
  }
  auto* snapshot = new SnapshotHandle;
  while (dirent* entry = readdir(proc)) {
    char* end = nullptr;
    long pid = std::strtol(entry->d_name, &end, 10);
    // Only entries that are a positive number and nothing else are processes; "self" and "12x" are
    // skipped.
    if (pid <= 0 || !end || *end) continue;
    char state = '?';
    DWORD parent = 0, threads = 0;
    // Processes that ended between readdir and the read, and zombie or dead ones, are left out of
    // the snapshot.
    if (!readStat(static_cast<pid_t>(pid), &state, &parent, &threads) || state == 'Z' || state == 'X') continue;
    std::string name = executableName(static_cast<pid_t>(pid));
    PROCESSENTRY32 process{};
    process.dwSize = sizeof process;
    process.th32ProcessID = static_cast<DWORD>(pid);
    process.th32ParentProcessID = parent;
    process.cntThreads = threads;
    // The zero-initialised entry and the copy limit of size - 1 keep szExeFile terminated when a
    // name is truncated.
    std::strncpy(process.szExeFile, name.c_str(), sizeof process.szExeFile - 1);
    snapshot->entries.push_back(process);
  }
  closedir(proc);
  return snapshot;
}

namespace {
BOOL nextProcess(HANDLE handle, LPPROCESSENTRY32 entry, bool first) {
  auto* snapshot = qpHandleAs<SnapshotHandle>(handle);
  if (!snapshot) return FALSE;
  // Callers must set dwSize to the structure's size beforehand; the whole entry is then
  // overwritten, dwSize included.
  if (!entry || entry->dwSize != sizeof(PROCESSENTRY32)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (first) snapshot->next = 0;
  if (snapshot->next >= snapshot->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *entry = snapshot->entries[snapshot->next++];
  return TRUE;
}
}  // namespace

BOOL Process32First(HANDLE snapshot, LPPROCESSENTRY32 entry) { return nextProcess(snapshot, entry, true); }

BOOL Process32Next(HANDLE snapshot, LPPROCESSENTRY32 entry) { return nextProcess(snapshot, entry, false); }

HANDLE OpenProcess(DWORD, BOOL, DWORD processId) {
  pid_t pid = static_cast<pid_t>(processId);
  // kill with signal 0 only probes for the pid. Only ESRCH counts as no such process; a process
  // that exists but belongs to another user fails the ownership check below with
  // ERROR_ACCESS_DENIED.
  if (pid <= 0 || (kill(pid, 0) != 0 && errno == ESRCH)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!ownedByCaller(pid)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  auto* process = new ProcessHandle;
  process->pid = pid;
  return process;
}

BOOL TerminateProcess(HANDLE handle, UINT) {
  auto* process = qpHandleAs<ProcessHandle>(handle);
  if (!process) return FALSE;
  // The exit code argument is ignored: the process gets SIGKILL.
  if (kill(process->pid, SIGKILL) != 0) {
    qpSetLastErrorFromErrno();
    return FALSE;
  }
  return TRUE;
}
