// The handle table, named mutexes on flock, threads, and process and thread priorities.
#include "platform/win32/error.h"
#include "platform/win32/internal.h"
#include "platform/win32/kernel.h"
#include "platform/testing.h"

#include <cerrno>
#include <fcntl.h>         // Required for: open
#include <memory>
#include <mutex>
#include <new>
#include <sched.h>
#include <sys/file.h>      // Required for: flock
#include <sys/resource.h>  // Required for: setpriority
#include <sys/syscall.h>   // Required for: SYS_gettid
#include <thread>
#include <unistd.h>
#include <unordered_set>

// ---- Handle table ----
namespace {
struct HandleTable {
  std::mutex lock;
  std::unordered_set<const QpHandle*> live;
};
// Never destroyed, since handles may outlive statics; kept in static storage, and its buckets let go
// when no handle is left, so a shared library holding this layer leaves nothing behind when unloaded.
HandleTable& handleTable() {
  alignas(HandleTable) static unsigned char storage[sizeof(HandleTable)];
  static HandleTable* table = new (storage) HandleTable;
  return *table;
}
}  // namespace

QpHandle::QpHandle() {
  HandleTable& table = handleTable();
  std::lock_guard<std::mutex> guard(table.lock);
  table.live.insert(this);
}

QpHandle::~QpHandle() {
  HandleTable& table = handleTable();
  std::lock_guard<std::mutex> guard(table.lock);
  table.live.erase(this);
  if (table.live.empty()) std::unordered_set<const QpHandle*>().swap(table.live);
}

bool qpHandleIsLive(HANDLE handle) {
  if (!handle || handle == INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  HandleTable& table = handleTable();
  std::lock_guard<std::mutex> guard(table.lock);
  if (table.live.count(handle) == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  return true;
}

BOOL CloseHandle(HANDLE handle) {
  if (!qpHandleIsLive(handle)) return FALSE;
  delete handle;
  return TRUE;
}

// ---- Named mutexes ----
namespace {
struct MutexHandle : QpHandle {
  int fd = -1;
  bool owned = false;
  ~MutexHandle() override {
    if (fd >= 0) close(fd);  // closing the descriptor drops the lock too
  }
};

std::atomic<bool> g_failNextMutex{false};

// Opens the mutex's lock file and tries to take it. Returns the descriptor (or -1) and whether the
// lock is ours.
int openLock(const char* name, bool* taken) {
  *taken = false;
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_NAME);
    return -1;
  }
  std::string path = qpRuntimePath("mutex", name);
  if (path.empty()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return -1;
  }
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    qpSetLastErrorFromErrno();
    return -1;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    *taken = true;
  } else if (errno != EWOULDBLOCK) {
    qpSetLastErrorFromErrno();
    close(fd);
    return -1;
  }
  return fd;
}
}  // namespace

HANDLE OpenMutexA(DWORD, BOOL, LPCSTR name) {
  bool taken = false;
  int fd = openLock(name, &taken);
  if (fd < 0) return nullptr;
  if (taken) {
    // Nobody held it, so it does not exist.
    close(fd);
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  auto* mutex = new MutexHandle;
  mutex->fd = fd;
  SetLastError(ERROR_SUCCESS);
  return mutex;
}

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCSTR name) {
  if (g_failNextMutex.exchange(false)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  bool taken = false;
  int fd = openLock(name, &taken);
  if (fd < 0) return nullptr;
  auto* mutex = new MutexHandle;
  mutex->fd = fd;
  if (!taken) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return mutex;
  }
  // The object exists while a handle is open: the lock is kept even when no thread owns it.
  mutex->owned = initialOwner != FALSE;
  SetLastError(ERROR_SUCCESS);
  return mutex;
}

BOOL ReleaseMutex(HANDLE handle) {
  auto* mutex = qpHandleAs<MutexHandle>(handle);
  if (!mutex) return FALSE;
  if (!mutex->owned) {
    SetLastError(ERROR_ACCESS_DENIED);  // ERROR_NOT_OWNER on Windows
    return FALSE;
  }
  mutex->owned = false;
  return TRUE;
}

void qpTestFailNextMutexCreation() { g_failNextMutex = true; }

// ---- Threads ----
namespace {
struct ThreadState {
  std::atomic<bool> done{false};
  std::atomic<DWORD> exitCode{STILL_ACTIVE};
};

struct ThreadHandle : QpHandle {
  std::shared_ptr<ThreadState> state;
  std::thread thread;
  ~ThreadHandle() override {
    // Closing the handle of a running thread lets it run on, as on Windows.
    if (thread.joinable()) {
      if (state->done.load()) {
        thread.join();
      } else {
        thread.detach();
      }
    }
  }
};

struct PseudoHandle : QpHandle {};
PseudoHandle* currentProcessHandle() {
  static PseudoHandle* handle = new PseudoHandle;
  return handle;
}
PseudoHandle* currentThreadHandle() {
  static PseudoHandle* handle = new PseudoHandle;
  return handle;
}
}  // namespace

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, size_t, LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD,
                    LPDWORD threadId) {
  if (!start) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* handle = new ThreadHandle;
  handle->state = std::make_shared<ThreadState>();
  std::shared_ptr<ThreadState> state = handle->state;
  try {
    handle->thread = std::thread([state, start, parameter] {
      QpAltStack signalStack;
      DWORD code = start(parameter);
      state->exitCode = code;
      state->done = true;
    });
  } catch (...) {
    delete handle;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (threadId) *threadId = 0;
  return handle;
}

BOOL GetExitCodeThread(HANDLE handle, LPDWORD exitCode) {
  auto* thread = qpHandleAs<ThreadHandle>(handle);
  if (!thread || !exitCode) return FALSE;
  *exitCode = thread->state->exitCode.load();
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  if (auto* thread = qpHandleAs<ThreadHandle>(handle)) {
    int64_t deadline = qpNowNs() + static_cast<int64_t>(milliseconds) * 1000000LL;
    while (!thread->state->done.load()) {
      if (milliseconds != INFINITE && qpNowNs() >= deadline) return WAIT_TIMEOUT;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return WAIT_OBJECT_0;
  }
  if (auto* mutex = qpHandleAs<MutexHandle>(handle)) {
    if (!mutex->owned) {
      if (flock(mutex->fd, LOCK_EX | (milliseconds == INFINITE ? 0 : LOCK_NB)) != 0) return WAIT_TIMEOUT;
      mutex->owned = true;
    }
    return WAIT_OBJECT_0;
  }
  return WAIT_FAILED;
}

HANDLE GetCurrentThread() { return currentThreadHandle(); }
HANDLE GetCurrentProcess() { return currentProcessHandle(); }
DWORD GetCurrentThreadId() { return static_cast<DWORD>(syscall(SYS_gettid)); }
DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

BOOL SetThreadPriority(HANDLE thread, int priority) {
  if (!qpHandleIsLive(thread)) return FALSE;
  // Linux threads share the process's scheduling class; only the defined values are accepted.
  switch (priority) {
    case THREAD_PRIORITY_IDLE:
    case THREAD_PRIORITY_LOWEST:
    case THREAD_PRIORITY_BELOW_NORMAL:
    case THREAD_PRIORITY_NORMAL:
    case THREAD_PRIORITY_ABOVE_NORMAL:
    case THREAD_PRIORITY_HIGHEST:
    case THREAD_PRIORITY_TIME_CRITICAL: return TRUE;
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
  }
}

BOOL SetPriorityClass(HANDLE process, DWORD priorityClass) {
  if (process != currentProcessHandle()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  int nice = 0;
  switch (priorityClass) {
    case IDLE_PRIORITY_CLASS: nice = 19; break;
    case BELOW_NORMAL_PRIORITY_CLASS: nice = 10; break;
    case NORMAL_PRIORITY_CLASS: nice = 0; break;
    case ABOVE_NORMAL_PRIORITY_CLASS: nice = -5; break;
    case HIGH_PRIORITY_CLASS: nice = -10; break;
    case REALTIME_PRIORITY_CLASS: nice = -20; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
  }
  if (setpriority(PRIO_PROCESS, 0, nice) != 0) {
    qpSetLastErrorFromErrno();
    return FALSE;
  }
  return TRUE;
}
