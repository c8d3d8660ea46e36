// Error mode, the crash filter on signals with its watchdog and the threads' signal stacks, and
// system information from uname, sysinfo, /proc and statvfs.
#include "platform/win32/system.h"
#include "platform/win32/error.h"
#include "platform/win32/internal.h"
#include "platform/testing.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <csignal>         // Required for: sigaction, sigaltstack
#include <execinfo.h>      // Required for: backtrace
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <pthread.h>       // Required for: pthread_sigmask
#include <pwd.h>           // Required for: getpwuid_r
#include <sstream>
#include <sys/mman.h>      // Required for: mmap
#include <sys/resource.h>  // Required for: getrlimit
#include <sys/statvfs.h>   // Required for: statvfs
#include <sys/sysinfo.h>   // Required for: sysinfo
#include <sys/utsname.h>   // Required for: uname
#include <unistd.h>

// ---- Error mode ----
namespace {
std::atomic<UINT> g_errorMode{0};
}

UINT SetErrorMode(UINT mode) { return g_errorMode.exchange(mode); }

// ---- Crash filter ----
namespace {
std::atomic<LPTOP_LEVEL_EXCEPTION_FILTER> g_filter{nullptr};
const int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
std::atomic<bool> g_inFilter{false};

DWORD exceptionCodeFor(int signal) {
  switch (signal) {
    case SIGSEGV:
    case SIGBUS: return EXCEPTION_ACCESS_VIOLATION;
    case SIGFPE: return EXCEPTION_INT_DIVIDE_BY_ZERO;
    case SIGILL: return EXCEPTION_ILLEGAL_INSTRUCTION;
    default: return EXCEPTION_NONCONTINUABLE_EXCEPTION;
  }
}

// Lets the signal reach this thread whatever mask the fault left in place.
void unblockSignal(int signal) {
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
}

// Ends the process by the signal, whatever handler or mask is in place.
[[noreturn]] void endBySignal(int signal) {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(signal, &dfl, nullptr);
  unblockSignal(signal);
  raise(signal);
  _exit(128 + signal);
}

// The filter may wait on a lock the fault left taken, or on a box nobody answers: after this long
// the process ends all the same, by the signal that started it.
std::atomic<unsigned> g_watchdogSeconds{60};
std::atomic<int> g_crashSignal{0};

void watchdogHandler(int) { endBySignal(g_crashSignal.load()); }

void armWatchdog(int signal) {
  g_crashSignal = signal;
  struct sigaction action {};
  action.sa_handler = watchdogHandler;
  sigemptyset(&action.sa_mask);
  sigaction(SIGALRM, &action, nullptr);
  unblockSignal(SIGALRM);
  alarm(g_watchdogSeconds.load());
}

void crashSignalHandler(int signal, siginfo_t* info, void* context) {
  LPTOP_LEVEL_EXCEPTION_FILTER filter = g_filter.load();
  // A fault inside the filter itself must not recurse.
  if (filter && !g_inFilter.exchange(true)) {
    armWatchdog(signal);
    EXCEPTION_RECORD record{};
    record.ExceptionCode = exceptionCodeFor(signal);
    record.ExceptionAddress = info ? info->si_addr : nullptr;
    record.Signal = signal;
    EXCEPTION_POINTERS pointers{&record, static_cast<PCONTEXT>(context)};
    filter(&pointers);
  }
  // Whatever the filter answered, the process ends with the signal's own default action.
  endBySignal(signal);
}

const size_t kAltStackSize = 64 * 1024;

// The installing thread (the main thread) handles a stack overflow on this stack; the threads this
// layer starts have their own (QpAltStack).
alignas(16) char g_altStack[kAltStackSize];
std::atomic<bool> g_altStackInstalled{false};

void installAltStack() {
  if (g_altStackInstalled.exchange(true)) return;
  // The first backtrace loads the unwinder, which allocates: never let that happen in a crash.
  void* frame = nullptr;
  backtrace(&frame, 1);
  stack_t stack{};
  stack.ss_sp = g_altStack;
  stack.ss_size = sizeof g_altStack;
  if (sigaltstack(&stack, nullptr) != 0) g_altStackInstalled = false;
}
}  // namespace

QpAltStack::QpAltStack() {
  void* memory = mmap(nullptr, kAltStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return;
  stack_t stack{};
  stack.ss_sp = memory;
  stack.ss_size = kAltStackSize;
  if (sigaltstack(&stack, nullptr) != 0) {
    munmap(memory, kAltStackSize);
    return;
  }
  m_memory = memory;
}

QpAltStack::~QpAltStack() {
  if (!m_memory) return;
  stack_t off{};
  off.ss_flags = SS_DISABLE;
  sigaltstack(&off, nullptr);
  munmap(m_memory, kAltStackSize);
}

void qpTestSetCrashWatchdog(unsigned seconds) { g_watchdogSeconds = seconds; }

LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter) {
  LPTOP_LEVEL_EXCEPTION_FILTER previous = g_filter.exchange(filter);
  installAltStack();
  for (int signal : kCrashSignals) {
    struct sigaction action {};
    if (filter) {
      action.sa_sigaction = crashSignalHandler;
      action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    } else {
      action.sa_handler = SIG_DFL;
    }
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
  return previous;
}

// ---- Version ----
BOOL GetVersionExA(LPOSVERSIONINFOA info) {
  if (!info || (info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA) &&
                info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOEXA))) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  utsname name{};
  if (uname(&name) != 0) {
    qpSetLastErrorFromErrno();
    return FALSE;
  }
  unsigned major = 0, minor = 0, patch = 0;
  std::sscanf(name.release, "%u.%u.%u", &major, &minor, &patch);
  info->dwMajorVersion = major;
  info->dwMinorVersion = minor;
  info->dwBuildNumber = patch;
  info->dwPlatformId = VER_PLATFORM_POSIX;
  std::string description = std::string(name.sysname) + " " + name.release + " " + name.machine;
  description.resize(std::min(description.size(), sizeof info->szCSDVersion - 1));
  std::memcpy(info->szCSDVersion, description.c_str(), description.size() + 1);
  if (info->dwOSVersionInfoSize == sizeof(OSVERSIONINFOEXA)) {
    auto* ex = reinterpret_cast<OSVERSIONINFOEXA*>(info);
    ex->wServicePackMajor = 0;
    ex->wServicePackMinor = 0;
    ex->wSuiteMask = 0;
    ex->wProductType = 0;
    ex->wReserved = 0;
  }
  return TRUE;
}

// ---- Names ----
BOOL GetComputerNameA(LPSTR buffer, LPDWORD size) {
  if (!buffer || !size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0) {
    qpSetLastErrorFromErrno();
    return FALSE;
  }
  std::string text(host);
  if (text.size() + 1 > *size) {
    *size = static_cast<DWORD>(text.size() + 1);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  *size = static_cast<DWORD>(text.size());
  return TRUE;
}

BOOL GetUserNameA(LPSTR buffer, LPDWORD size) {
  if (!buffer || !size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string text;
  passwd entry{};
  passwd* found = nullptr;
  char scratch[4096];
  if (getpwuid_r(geteuid(), &entry, scratch, sizeof scratch, &found) == 0 && found && found->pw_name) {
    text = found->pw_name;
  } else {
    text = qpEnv("USER");
  }
  // Windows counts the terminator in the size it reports.
  if (text.size() + 1 > *size) {
    *size = static_cast<DWORD>(text.size() + 1);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  *size = static_cast<DWORD>(text.size() + 1);
  return TRUE;
}

// ---- Memory ----
namespace {
// A "Key:   123 kB" field of a /proc file, in bytes; 0 when absent.
uint64_t procField(const char* file, const char* key) {
  std::ifstream in(file);
  std::string line;
  size_t keyLength = std::strlen(key);
  while (std::getline(in, line)) {
    if (line.compare(0, keyLength, key) == 0 && line.size() > keyLength && line[keyLength] == ':') {
      return std::strtoull(line.c_str() + keyLength + 1, nullptr, 10) * 1024ULL;
    }
  }
  return 0;
}
}  // namespace

void GlobalMemoryStatus(LPMEMORYSTATUS status) {
  if (!status) return;
  std::memset(status, 0, sizeof *status);
  status->dwLength = sizeof *status;
  struct sysinfo info {};
  if (sysinfo(&info) == 0) {
    uint64_t unit = info.mem_unit ? info.mem_unit : 1;
    status->dwTotalPhys = info.totalram * unit;
    uint64_t available = procField("/proc/meminfo", "MemAvailable");
    status->dwAvailPhys = available ? available : info.freeram * unit;
    // The page file's counterpart is the commit limit: memory and swap together.
    status->dwTotalPageFile = status->dwTotalPhys + info.totalswap * unit;
    status->dwAvailPageFile = status->dwAvailPhys + info.freeswap * unit;
  }
  if (status->dwTotalPhys > 0) {
    status->dwMemoryLoad =
        static_cast<DWORD>(100 - (status->dwAvailPhys * 100) / status->dwTotalPhys);
  }
  rlimit limit{};
  uint64_t total = 1ULL << 47;  // the x86-64 user address space
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) total = limit.rlim_cur;
  uint64_t used = procField("/proc/self/status", "VmSize");
  status->dwTotalVirtual = total;
  status->dwAvailVirtual = used < total ? total - used : 0;
}

// ---- Drives ----
namespace {
const char kRootDrive = 'C';

// "C:", "C:\" and "C:/" name the root drive; anything else is taken as a POSIX path.
std::string drivePath(LPCSTR root) {
  if (!root) return std::string();
  if ((root[0] == kRootDrive || root[0] == kRootDrive + 32) && root[1] == ':' &&
      (root[2] == '\0' || ((root[2] == '\\' || root[2] == '/') && root[3] == '\0'))) {
    return "/";
  }
  if (root[0] != '\0' && root[1] == ':') return std::string();  // another letter: no such drive
  return root;
}

// The mount entry (from /proc/mounts) whose mount point is the longest prefix of path.
bool mountFor(const std::string& path, std::string* type, std::string* device) {
  std::ifstream in("/proc/mounts");
  std::string line;
  size_t best = 0;
  bool found = false;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string dev, point, fs;
    if (!(fields >> dev >> point >> fs)) continue;
    bool prefix = path.compare(0, point.size(), point) == 0 &&
                  (point == "/" || path.size() == point.size() || path[point.size()] == '/');
    if (prefix && point.size() >= best) {
      best = point.size();
      *type = fs;
      *device = dev;
      found = true;
    }
  }
  return found;
}
}  // namespace

DWORD GetLogicalDrives() { return 1u << (kRootDrive - 'A'); }

UINT GetDriveTypeA(LPCSTR rootPath) {
  std::string path = drivePath(rootPath);
  if (path.empty()) return DRIVE_NO_ROOT_DIR;
  std::string type, device;
  if (!mountFor(path, &type, &device)) return DRIVE_UNKNOWN;
  if (type == "nfs" || type == "nfs4" || type == "cifs" || type == "smb3" || type == "sshfs" ||
      type == "fuse.sshfs")
    return DRIVE_REMOTE;
  if (type == "iso9660" || type == "udf") return DRIVE_CDROM;
  if (type == "tmpfs" || type == "ramfs") return DRIVE_RAMDISK;
  return DRIVE_FIXED;
}

BOOL GetVolumeInformationA(LPCSTR rootPath, LPSTR volumeName, DWORD volumeNameSize, LPDWORD serialNumber,
                           LPDWORD maxComponentLength, LPDWORD fileSystemFlags, LPSTR fileSystemName,
                           DWORD fileSystemNameSize) {
  std::string path = drivePath(rootPath);
  std::string type, device;
  if (path.empty() || !mountFor(path, &type, &device)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  // Linux keeps no volume label in the mount table.
  if (volumeName && volumeNameSize) volumeName[0] = '\0';
  if (serialNumber) *serialNumber = 0;
  if (maxComponentLength) *maxComponentLength = 255;
  if (fileSystemFlags) *fileSystemFlags = 0;
  if (fileSystemName && fileSystemNameSize && !qpCopyString(fileSystemName, fileSystemNameSize, type)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  return TRUE;
}

BOOL GetDiskFreeSpaceExA(LPCSTR directory, ULARGE_INTEGER* freeBytesAvailableToCaller, ULARGE_INTEGER* totalBytes,
                         ULARGE_INTEGER* totalFreeBytes) {
  std::string path = drivePath(directory ? directory : "/");
  struct statvfs vfs {};
  if (path.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (statvfs(path.c_str(), &vfs) != 0) {
    qpSetLastErrorFromErrno();
    return FALSE;
  }
  uint64_t unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
  if (freeBytesAvailableToCaller) freeBytesAvailableToCaller->QuadPart = vfs.f_bavail * unit;
  if (totalBytes) totalBytes->QuadPart = vfs.f_blocks * unit;
  if (totalFreeBytes) totalFreeBytes->QuadPart = vfs.f_bfree * unit;
  return TRUE;
}
